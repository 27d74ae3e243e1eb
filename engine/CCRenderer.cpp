#include "CCRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CCCommon.h"

NS_CC_BEGIN

namespace {

// The software renderer has no custom blend equations: map the few pairs the game uses.
SDL_BlendMode blendModeFor(const ccBlendFunc& f) {
    if ((f.src == GL_SRC_ALPHA || f.src == GL_ONE) && f.dst == GL_ONE_MINUS_SRC_ALPHA)
        return SDL_BLENDMODE_BLEND;
    if ((f.src == GL_SRC_ALPHA || f.src == GL_ONE) && f.dst == GL_ONE) return SDL_BLENDMODE_ADD;
    if (f.src == GL_ONE && f.dst == GL_ZERO) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

inline SDL_Color toSDL(const ccColor4B& c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

}  // namespace

struct CCRenderer::Impl {
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::vector<SDL_Vertex> staging;  // a call's vertices before they join the batch
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    bool clipEmpty = false;

    // What a pushed render target replaced.
    struct Saved {
        SDL_Texture* target;
        std::vector<CCRect> clips;
        float scaleX, scaleY, offX, offY;
        int outW, outH;
    };
    std::vector<Saved> targets;
    SDL_Texture* currentTarget = nullptr;

    // Node space -> output pixels for the current matrix.
    float pa = 1, pb = 0, pc = 0, pd = 1, ptx = 0, pty = 0;

    // SDL's software renderer draws an axis-aligned two-triangle quad as a scaled blit, and that
    // shortcut turns a quarter-turned texture mapping (atlas frames stored rotated, nodes at 90 or
    // 270 degrees) the wrong way. Such quads go out as a fan of four triangles instead.
    bool softwareQuads = false;

    // What can show, in output pixels of the current target (the clip rectangle when one is set).
    // Geometry wholly outside it is dropped before it reaches SDL.
    float cullX0 = 0, cullY0 = 0, cullX1 = 0, cullY1 = 0;
    int targetW = 0, targetH = 0;  // size of the current render target; 0 for the window
    int quadsCulled = 0, quadsSubmitted = 0;
};

namespace {

// True when the quad's edges lie along the output axes while its texture runs across them.
bool isQuarterTurnedAxisQuad(const SDL_Vertex* o) {
    // o: tl, bl, tr, br
    const float eps = 0.001f;
    const float ex = o[2].position.x - o[0].position.x, ey = o[2].position.y - o[0].position.y;
    const float fx = o[1].position.x - o[0].position.x, fy = o[1].position.y - o[0].position.y;
    const bool axisAligned = (std::fabs(ey) < eps && std::fabs(fx) < eps) || (std::fabs(ex) < eps && std::fabs(fy) < eps);
    if (!axisAligned) return false;
    const float du = o[2].tex_coord.x - o[0].tex_coord.x, dv = o[2].tex_coord.y - o[0].tex_coord.y;
    const bool edgeHorizontal = std::fabs(ey) < eps;
    // Along a horizontal screen edge the texture should move in u; along a vertical one in v.
    return edgeHorizontal ? (std::fabs(du) < eps && std::fabs(dv) >= eps) : (std::fabs(dv) < eps && std::fabs(du) >= eps);
}

// Drawn pixels reach half a pixel past the geometry at most; a margin keeps edge sprites safe.
const float kCullMargin = 1.0f;

// Names go to SDL's driver list only; anything else is not a driver name.
bool isPlausibleDriverName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
    return true;
}

// A render target's size, or 0 x 0 for the window (or a texture SDL cannot tell about).
void targetSize(SDL_Texture* target, int& w, int& h) {
    w = h = 0;
    if (target && SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0) w = h = 0;
}

int driverIndex(const std::string& name) {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
    }
    return -1;
}

std::string& driverPreference() {
    static std::string pref = "auto";
    return pref;
}

}  // namespace

static CCRenderer* s_sharedRenderer = nullptr;

CCRenderer* CCRenderer::sharedRenderer() {
    if (!s_sharedRenderer) s_sharedRenderer = new CCRenderer();
    return s_sharedRenderer;
}

void CCRenderer::purgeSharedRenderer() {
    delete s_sharedRenderer;
    s_sharedRenderer = nullptr;
}

CCRenderer::CCRenderer() : m_impl(new Impl()) {
    m_stack.push_back(CCAffineTransformIdentity);
    m_impl->verts.reserve(4096);
    m_impl->indices.reserve(6144);
}

CCRenderer::~CCRenderer() {
    shutdown();
    delete m_impl;
}

void CCRenderer::setDriverPreference(const std::string& name) {
    if (name.empty() || name == "auto" || name == "software" || isPlausibleDriverName(name)) {
        driverPreference() = name.empty() ? "auto" : name;
        return;
    }
    CCLog("CCRenderer: \"%.40s\" is not a renderer name; using auto", name.c_str());
    driverPreference() = "auto";
}

const std::string& CCRenderer::getDriverPreference() {
    return driverPreference();
}

bool CCRenderer::hasDriver(const std::string& name) {
    return isPlausibleDriverName(name) && driverIndex(name) >= 0;
}

std::string CCRenderer::getDriverName() const {
    SDL_RendererInfo info;
    if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0 || !info.name) return std::string();
    return info.name;
}

bool CCRenderer::initWithWindow(SDL_Window* window) {
    shutdown();
    if (!window) return false;
    const std::string& pref = driverPreference();
    const char* video = SDL_GetCurrentVideoDriver();
    // Headless, frames are read back and compared: the software renderer keeps them exact, and
    // an accelerated driver there is a CPU rasteriser that costs a second to start.
    const bool headless = video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0);
    const Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    // By index: SDL's own driver hint must not turn a software request into another driver.
    const int softwareIndex = driverIndex("software");
    if (pref == "software") {
        m_renderer = SDL_CreateRenderer(window, softwareIndex, software);
    } else if (pref != "auto") {
        const int index = driverIndex(pref);
        if (index < 0) {
            CCLog("CCRenderer: no \"%s\" renderer in this build; choosing one", pref.c_str());
        } else {
            m_renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_TARGETTEXTURE);
            if (!m_renderer) CCLog("CCRenderer: the %s renderer failed (%s); choosing one", pref.c_str(), SDL_GetError());
        }
    }
    if (!m_renderer && !headless && pref != "software") {
        m_renderer = SDL_CreateRenderer(window, -1, accelerated);
        if (!m_renderer) CCLog("CCRenderer: no accelerated renderer (%s); using the software one", SDL_GetError());
    }
    if (!m_renderer) m_renderer = SDL_CreateRenderer(window, softwareIndex, software);
    if (!m_renderer) {
        CCLog("CCRenderer: cannot create a renderer: %s", SDL_GetError());
        return false;
    }
    m_window = window;
    SDL_RendererInfo info;
    m_impl->softwareQuads = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    CCLog("CCRenderer: %s renderer", getDriverName().c_str());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    setViewMapping(1, 1, 0, 0, w, h);
    ++m_generation;
    return true;
}

void CCRenderer::shutdown() {
    if (!m_renderer) return;
    m_impl->verts.clear();
    m_impl->indices.clear();
    m_impl->batchTexture = nullptr;
    m_impl->targets.clear();
    m_impl->currentTarget = nullptr;
    m_impl->targetW = m_impl->targetH = 0;
    m_clips.clear();
    m_impl->clipEmpty = false;
    SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    m_window = nullptr;
}

void CCRenderer::setViewMapping(float scaleX, float scaleY, float offsetX, float offsetY, int outputWidth,
                                int outputHeight) {
    flush();
    m_scaleX = scaleX, m_scaleY = scaleY, m_offX = offsetX, m_offY = offsetY;
    m_outW = outputWidth, m_outH = outputHeight;
    if (!m_clips.empty()) applyClip();
    else updateCullRect();
}

void CCRenderer::updateCullRect() {
    Impl& im = *m_impl;
    float x0 = 0, y0 = 0;
    float x1 = (float)(im.targetW > 0 ? im.targetW : m_outW), y1 = (float)(im.targetH > 0 ? im.targetH : m_outH);
    if (!m_clips.empty()) {
        const CCRect& r = m_clips.back();
        const CCPoint p0 = pointToPixel(CCPoint(r.getMinX(), r.getMaxY()));
        const CCPoint p1 = pointToPixel(CCPoint(r.getMaxX(), r.getMinY()));
        x0 = std::max(x0, std::min(p0.x, p1.x)), x1 = std::min(x1, std::max(p0.x, p1.x));
        y0 = std::max(y0, std::min(p0.y, p1.y)), y1 = std::min(y1, std::max(p0.y, p1.y));
    }
    im.cullX0 = x0 - kCullMargin, im.cullY0 = y0 - kCullMargin;
    im.cullX1 = x1 + kCullMargin, im.cullY1 = y1 + kCullMargin;
}

bool CCRenderer::isOutsideView(float minX, float minY, float maxX, float maxY) const {
    const Impl& im = *m_impl;
    return maxX < im.cullX0 || minX > im.cullX1 || maxY < im.cullY0 || minY > im.cullY1;
}

CCPoint CCRenderer::pointToPixel(const CCPoint& p) const {
    return CCPoint(m_offX + p.x * m_scaleX, (float)m_outH - (m_offY + p.y * m_scaleY));
}

// --- matrix stack ---

void CCRenderer::pushMatrix() {
    m_stack.push_back(m_stack.back());
}

void CCRenderer::popMatrix() {
    if (m_stack.size() > 1)
        m_stack.pop_back();
    else
        CCLog("CCRenderer::popMatrix: stack underflow ignored");
}

void CCRenderer::loadIdentity() {
    m_stack.back() = CCAffineTransformIdentity;
}

void CCRenderer::loadMatrix(const CCAffineTransform& t) {
    m_stack.back() = t;
}

void CCRenderer::multMatrix(const CCAffineTransform& t) {
    m_stack.back() = CCAffineTransformConcat(t, m_stack.back());
}

// --- frame ---

void CCRenderer::beginFrame(const ccColor4B& clearColor) {
    m_stack.assign(1, CCAffineTransformIdentity);
    m_drawCalls = 0;
    m_impl->quadsCulled = m_impl->quadsSubmitted = 0;
    if (!m_renderer) return;
    if (!m_impl->targets.empty()) {
        CCLog("CCRenderer: %d render target(s) left pushed at frame start; dropped",
              (int)m_impl->targets.size());
        Impl::Saved bottom = m_impl->targets.front();
        m_impl->targets.clear();
        m_impl->currentTarget = nullptr;
        m_impl->targetW = m_impl->targetH = 0;
        SDL_SetRenderTarget(m_renderer, nullptr);
        setViewMapping(bottom.scaleX, bottom.scaleY, bottom.offX, bottom.offY, bottom.outW, bottom.outH);
    }
    m_clips.clear();
    applyClip();
    clear(clearColor);
}

void CCRenderer::endFrame() {
    flush();
}

void CCRenderer::clear(const ccColor4B& color) {
    if (!m_renderer) return;
    flush();
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_renderer);
}

// --- geometry ---

void CCRenderer::loadPixelMatrix() {
    Impl& im = *m_impl;
    // Node space straight to output pixels: the current matrix followed by the view mapping (y flipped).
    const CCAffineTransform& m = m_stack.back();
    im.pa = m.a * m_scaleX, im.pc = m.c * m_scaleX, im.ptx = m_offX + m.tx * m_scaleX;
    im.pb = -m.b * m_scaleY, im.pd = -m.d * m_scaleY, im.pty = (float)m_outH - m_offY - m.ty * m_scaleY;
}

void CCRenderer::useBatch(SDL_Texture* texture, const ccBlendFunc& blend) {
    Impl& im = *m_impl;
    SDL_BlendMode mode = blendModeFor(blend);
    if (!im.verts.empty() && (texture != im.batchTexture || mode != im.batchBlend)) flush();
    im.batchTexture = texture;
    im.batchBlend = mode;
}

void CCRenderer::drawQuad(SDL_Texture* texture, const ccV3F_C4B_T2F_Quad& quad, const ccBlendFunc& blend) {
    drawQuads(texture, &quad, 1, blend);
}

void CCRenderer::drawQuads(SDL_Texture* texture, const ccV3F_C4B_T2F_Quad* quads, int count,
                           const ccBlendFunc& blend) {
    if (!m_renderer || m_impl->clipEmpty || !quads || count <= 0) return;
    Impl& im = *m_impl;
    loadPixelMatrix();
    // Transformed and culled first, so that quads that do not show never split a batch.
    im.staging.resize((size_t)count * 4);
    SDL_Vertex* out = im.staging.data();
    const float a = im.pa, b = im.pb, c = im.pc, d = im.pd, tx = im.ptx, ty = im.pty;
    bool anyTurned = false;
    int kept = 0;
    for (int q = 0; q < count; ++q) {
        const ccV3F_C4B_T2F* corners[4] = {&quads[q].tl, &quads[q].bl, &quads[q].tr, &quads[q].br};
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (int k = 0; k < 4; ++k) {
            const ccV3F_C4B_T2F& v = *corners[k];
            SDL_Vertex& o = out[k];
            o.position.x = a * v.vertices.x + c * v.vertices.y + tx;
            o.position.y = b * v.vertices.x + d * v.vertices.y + ty;
            o.color = toSDL(v.colors);
            o.tex_coord.x = v.texCoords.u;
            o.tex_coord.y = v.texCoords.v;
            if (k == 0) {
                minX = maxX = o.position.x, minY = maxY = o.position.y;
            } else {
                minX = std::min(minX, o.position.x), maxX = std::max(maxX, o.position.x);
                minY = std::min(minY, o.position.y), maxY = std::max(maxY, o.position.y);
            }
        }
        // Wholly off the visible area: not sent (its slot is reused by the next quad).
        if (isOutsideView(minX, minY, maxX, maxY)) {
            ++im.quadsCulled;
            continue;
        }
        if (im.softwareQuads && !anyTurned) anyTurned = isQuarterTurnedAxisQuad(out);
        out += 4;
        ++kept;
    }
    if (kept == 0) return;
    im.quadsSubmitted += kept;
    useBatch(texture, blend);
    const size_t base = im.verts.size(), ibase = im.indices.size();
    im.verts.insert(im.verts.end(), im.staging.begin(), im.staging.begin() + (ptrdiff_t)kept * 4);
    im.indices.resize(ibase + (size_t)kept * 6);
    int* idx = im.indices.data() + ibase;
    // tl, bl, br then tl, br, tr: the order SDL's software renderer recognises as a rectangle and
    // copies as a scaled blit instead of filling two triangles pixel by pixel. Its fill for an
    // untextured rectangle blends normally whatever mode is set, so solid quads of other modes go
    // in an order it leaves as triangles.
    const bool rectangles = texture || im.batchBlend == SDL_BLENDMODE_BLEND;
    for (int q = 0; q < kept; ++q, idx += 6) {
        const int first = (int)(base + (size_t)q * 4);
        if (rectangles) {
            idx[0] = first, idx[1] = first + 1, idx[2] = first + 3;
            idx[3] = first, idx[4] = first + 3, idx[5] = first + 2;
        } else {
            idx[0] = first, idx[1] = first + 1, idx[2] = first + 2;
            idx[3] = first + 2, idx[4] = first + 1, idx[5] = first + 3;
        }
    }
    if (anyTurned) refanTurnedQuads(base, ibase, kept);
}

// Rewrites the indices of the quads just added: quarter-turned ones become a fan of four triangles
// about a centre vertex appended after the block, which SDL's rectangle shortcut does not take (it
// would copy the texture transposed). Rare: rotated frames and quarter-turned nodes.
void CCRenderer::refanTurnedQuads(size_t base, size_t ibase, int count) {
    Impl& im = *m_impl;
    const std::vector<int> written(im.indices.begin() + (ptrdiff_t)ibase, im.indices.end());
    im.indices.resize(ibase);
    for (int q = 0; q < count; ++q) {
        const int first = (int)(base + (size_t)q * 4);
        const SDL_Vertex* o = im.verts.data() + first;
        if (!isQuarterTurnedAxisQuad(o)) {
            const int* idx = written.data() + (size_t)q * 6;
            im.indices.insert(im.indices.end(), idx, idx + 6);
            continue;
        }
        SDL_Vertex ctr;
        ctr.position.x = (o[0].position.x + o[3].position.x) * 0.5f;
        ctr.position.y = (o[0].position.y + o[3].position.y) * 0.5f;
        ctr.tex_coord.x = (o[0].tex_coord.x + o[3].tex_coord.x) * 0.5f;
        ctr.tex_coord.y = (o[0].tex_coord.y + o[3].tex_coord.y) * 0.5f;
        ctr.color.r = (Uint8)((o[0].color.r + o[1].color.r + o[2].color.r + o[3].color.r) / 4);
        ctr.color.g = (Uint8)((o[0].color.g + o[1].color.g + o[2].color.g + o[3].color.g) / 4);
        ctr.color.b = (Uint8)((o[0].color.b + o[1].color.b + o[2].color.b + o[3].color.b) / 4);
        ctr.color.a = (Uint8)((o[0].color.a + o[1].color.a + o[2].color.a + o[3].color.a) / 4);
        const int ce = (int)im.verts.size();
        im.verts.push_back(ctr);  // o may dangle from here on
        const int tl = first, bl = first + 1, tr = first + 2, br = first + 3;
        const int idx[12] = {ce, tl, tr, ce, tr, br, ce, br, bl, ce, bl, tl};
        im.indices.insert(im.indices.end(), idx, idx + 12);
    }
}

void CCRenderer::drawTriangles(SDL_Texture* texture, const ccV2F_C4B_T2F* vertices, int vertexCount,
                               const int* indices, int indexCount, const ccBlendFunc& blend) {
    if (!m_renderer || m_impl->clipEmpty || !vertices || vertexCount <= 0) return;
    if (indices) {
        if (indexCount % 3 != 0) {
            CCLog("CCRenderer::drawTriangles: %d indices is not whole triangles; skipped", indexCount);
            return;
        }
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                CCLog("CCRenderer::drawTriangles: index %d out of range; skipped", indices[i]);
                return;
            }
        }
    } else if (vertexCount % 3 != 0) {
        CCLog("CCRenderer::drawTriangles: %d vertices is not whole triangles; skipped", vertexCount);
        return;
    }
    Impl& im = *m_impl;
    loadPixelMatrix();
    im.staging.clear();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const ccV2F_C4B_T2F& v = vertices[i];
        SDL_Vertex o;
        o.position.x = im.pa * v.vertices.x + im.pc * v.vertices.y + im.ptx;
        o.position.y = im.pb * v.vertices.x + im.pd * v.vertices.y + im.pty;
        o.color = toSDL(v.colors);
        o.tex_coord.x = v.texCoords.u;
        o.tex_coord.y = v.texCoords.v;
        if (i == 0) {
            minX = maxX = o.position.x, minY = maxY = o.position.y;
        } else {
            minX = std::min(minX, o.position.x), maxX = std::max(maxX, o.position.x);
            minY = std::min(minY, o.position.y), maxY = std::max(maxY, o.position.y);
        }
        im.staging.push_back(o);
    }
    if (isOutsideView(minX, minY, maxX, maxY)) return;
    useBatch(texture, blend);
    const size_t base = im.verts.size();
    im.verts.insert(im.verts.end(), im.staging.begin(), im.staging.end());
    if (indices) {
        for (int i = 0; i < indexCount; ++i) im.indices.push_back((int)base + indices[i]);
    } else {
        for (int i = 0; i < vertexCount; ++i) im.indices.push_back((int)base + i);
    }
}

void CCRenderer::drawSolidRect(const CCRect& rect, const ccColor4B& color) {
    float x0 = rect.getMinX(), y0 = rect.getMinY(), x1 = rect.getMaxX(), y1 = rect.getMaxY();
    ccV3F_C4B_T2F_Quad q;
    q.tl = {{x0, y1, 0}, color, {0, 0}};
    q.bl = {{x0, y0, 0}, color, {0, 1}};
    q.tr = {{x1, y1, 0}, color, {1, 0}};
    q.br = {{x1, y0, 0}, color, {1, 1}};
    drawQuads(nullptr, &q, 1, kCCBlendFuncNormal);
}

void CCRenderer::flush() {
    Impl& im = *m_impl;
    if (im.verts.empty()) return;
    if (m_renderer) {
        if (im.batchTexture)
            SDL_SetTextureBlendMode(im.batchTexture, im.batchBlend);
        else
            SDL_SetRenderDrawBlendMode(m_renderer, im.batchBlend);
        if (SDL_RenderGeometry(m_renderer, im.batchTexture, im.verts.data(), (int)im.verts.size(),
                               im.indices.data(), (int)im.indices.size()) != 0) {
            CCLog("CCRenderer: SDL_RenderGeometry failed: %s", SDL_GetError());
        }
        ++m_drawCalls;
    }
    im.verts.clear();
    im.indices.clear();
}

// --- clipping ---

void CCRenderer::applyClip() {
    if (!m_renderer) return;
    updateCullRect();
    if (m_clips.empty()) {
        m_impl->clipEmpty = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const CCRect& r = m_clips.back();
    CCPoint p0 = pointToPixel(CCPoint(r.getMinX(), r.getMaxY()));  // top-left in pixels
    CCPoint p1 = pointToPixel(CCPoint(r.getMaxX(), r.getMinY()));  // bottom-right
    int x0 = (int)std::lround(p0.x), y0 = (int)std::lround(p0.y);
    int x1 = (int)std::lround(p1.x), y1 = (int)std::lround(p1.y);
    if (x1 <= x0 || y1 <= y0) {
        // Nothing can show; SDL would read an empty rectangle as "no clipping".
        m_impl->clipEmpty = true;
        return;
    }
    m_impl->clipEmpty = false;
    SDL_Rect rect = {x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void CCRenderer::pushClipRect(const CCRect& worldRect) {
    flush();
    CCRect r = worldRect;
    if (r.size.width < 0) r.origin.x += r.size.width, r.size.width = -r.size.width;
    if (r.size.height < 0) r.origin.y += r.size.height, r.size.height = -r.size.height;
    if (!m_clips.empty()) r = m_clips.back().intersection(r);
    m_clips.push_back(r);
    applyClip();
}

void CCRenderer::popClipRect() {
    if (m_clips.empty()) {
        CCLog("CCRenderer::popClipRect: no clip rectangle to pop");
        return;
    }
    flush();
    m_clips.pop_back();
    applyClip();
}

CCRect CCRenderer::currentClipRect() const {
    if (!m_clips.empty()) return m_clips.back();
    // The whole output, in design points.
    float sx = m_scaleX != 0 ? m_scaleX : 1, sy = m_scaleY != 0 ? m_scaleY : 1;
    return CCRect(-m_offX / sx, -m_offY / sy, m_outW / sx, m_outH / sy);
}

// --- render targets ---

void CCRenderer::pushRenderTarget(SDL_Texture* target) {
    if (!m_renderer || !target) return;
    flush();
    m_impl->targets.push_back(
        {m_impl->currentTarget, m_clips, m_scaleX, m_scaleY, m_offX, m_offY, m_outW, m_outH});
    if (SDL_SetRenderTarget(m_renderer, target) != 0)
        CCLog("CCRenderer: cannot draw into the texture: %s", SDL_GetError());
    m_impl->currentTarget = target;
    targetSize(target, m_impl->targetW, m_impl->targetH);
    m_clips.clear();
    applyClip();
}

void CCRenderer::popRenderTarget() {
    if (!m_renderer) return;
    if (m_impl->targets.empty()) {
        CCLog("CCRenderer::popRenderTarget: no render target to pop");
        return;
    }
    flush();
    Impl::Saved s = m_impl->targets.back();
    m_impl->targets.pop_back();
    SDL_SetRenderTarget(m_renderer, s.target);
    m_impl->currentTarget = s.target;
    targetSize(s.target, m_impl->targetW, m_impl->targetH);
    m_clips = s.clips;
    setViewMapping(s.scaleX, s.scaleY, s.offX, s.offY, s.outW, s.outH);
    applyClip();
}

int CCRenderer::getCulledQuadCount() const {
    return m_impl->quadsCulled;
}

int CCRenderer::getSubmittedQuadCount() const {
    return m_impl->quadsSubmitted;
}

SDL_Texture* CCRenderer::currentRenderTarget() const {
    return m_impl->currentTarget;
}

// --- read back ---

bool CCRenderer::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    width = height = 0;
    if (!m_renderer) return false;
    flush();
    int w = 0, h = 0;
    if (m_impl->currentTarget) {
        if (SDL_QueryTexture(m_impl->currentTarget, nullptr, nullptr, &w, &h) != 0) return false;
    } else if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) {
        return false;
    }
    if (w <= 0 || h <= 0) return false;
    rgba.resize((size_t)w * h * 4);
    // ABGR8888 is R, G, B, A in memory order on little-endian machines.
    Uint32 format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGBA8888;
    if (SDL_RenderReadPixels(m_renderer, nullptr, format, rgba.data(), w * 4) != 0) {
        CCLog("CCRenderer::readPixels failed: %s", SDL_GetError());
        return false;
    }
    width = w, height = h;
    return true;
}

bool CCRenderer::saveScreenshot(const std::string& pngPath) {
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        CCLog("CCRenderer: nothing to save to %s", pngPath.c_str());
        return false;
    }
    Uint32 format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGBA8888;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, format);
    if (!surface) {
        CCLog("CCRenderer: cannot wrap the frame: %s", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!ok) CCLog("CCRenderer: cannot save %s: %s", pngPath.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

NS_CC_END
