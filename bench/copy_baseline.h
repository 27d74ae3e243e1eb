// The backend's fast path as a baseline: every sprite a scene would draw, taken once in drawing
// order as an SDL_RenderCopyExF call (texture, source and target rectangles, mirroring, colour,
// opacity, blend mode), then replayed as a frame of its own. Works on any node tree, so a
// benchmark can change what builds its scene and keep the baseline.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "CCEGLView.h"
#include "CCNode.h"
#include "CCRenderer.h"
#include "CCSprite.h"
#include "CCTexture2D.h"

namespace bench_copy {

struct Picture {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect target;
    double angle;  // degrees clockwise, for frames stored turned in their atlas
    SDL_RendererFlip flip;
    SDL_Color colour;
    SDL_BlendMode blend;
};

inline SDL_BlendMode blendFor(const cocos2d::ccBlendFunc& f) {
    if (f.dst == GL_ONE) return SDL_BLENDMODE_ADD;
    if (f.src == GL_ONE && f.dst == GL_ZERO) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

// Adds the sprite's picture as it would be drawn now; false when it cannot be one copy (turned or
// skewed by its nodes).
inline bool addPicture(cocos2d::CCSprite* s, std::vector<Picture>& out) {
    using namespace cocos2d;
    CCTexture2D* tex = s->getTexture();
    SDL_Texture* sdl = tex ? tex->getSDLTexture() : nullptr;
    const CCRect& r = s->getTextureRect();
    if (!sdl || r.size.width <= 0 || r.size.height <= 0) return true;  // draws nothing either way
    const CCAffineTransform m = s->nodeToWorldTransform();
    if (std::abs(m.b) > 1e-4f || std::abs(m.c) > 1e-4f) return false;
    CCRenderer* renderer = CCRenderer::sharedRenderer();
    const CCPoint& o = s->getOffsetPosition();
    const CCPoint a = renderer->pointToPixel(CCPointApplyAffineTransform(CCPoint(o.x, o.y), m));
    const CCPoint b =
        renderer->pointToPixel(CCPointApplyAffineTransform(CCPoint(o.x + r.size.width, o.y + r.size.height), m));
    Picture p;
    p.texture = sdl;
    const bool turned = s->isTextureRectRotated();
    const float w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    p.source = SDL_Rect{(int)r.origin.x, (int)r.origin.y, (int)(turned ? r.size.height : r.size.width),
                        (int)(turned ? r.size.width : r.size.height)};
    const float cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    // A turned region is copied turned back about the picture's centre.
    p.target = turned ? SDL_FRect{cx - h / 2, cy - w / 2, h, w} : SDL_FRect{cx - w / 2, cy - h / 2, w, h};
    p.angle = turned ? -90 : 0;
    int flip = SDL_FLIP_NONE;
    if (s->isFlipX() != (m.a < 0)) flip |= turned ? SDL_FLIP_VERTICAL : SDL_FLIP_HORIZONTAL;
    if (s->isFlipY() != (m.d < 0)) flip |= turned ? SDL_FLIP_HORIZONTAL : SDL_FLIP_VERTICAL;
    p.flip = (SDL_RendererFlip)flip;
    const ccColor3B& c = s->getDisplayedColor();
    p.colour = SDL_Color{c.r, c.g, c.b, s->getDisplayedOpacity()};
    p.blend = blendFor(s->getBlendFunc());
    out.push_back(p);
    return true;
}

// Walks the tree in drawing order (children below zero, the node, the rest). Returns the number of
// sprites that could not be taken as one copy.
inline int capture(cocos2d::CCNode* node, std::vector<Picture>& out) {
    using namespace cocos2d;
    if (!node || !node->isVisible()) return 0;
    node->sortAllChildren();
    int missed = 0;
    const std::vector<CCNode*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) missed += capture(children[i], out);
    if (CCSprite* s = dynamic_cast<CCSprite*>(node))
        if (!addPicture(s, out)) ++missed;
    for (; i < children.size(); ++i) missed += capture(children[i], out);
    return missed;
}

// One frame of copies: clear, copy each picture, present.
inline void copyFrame(const std::vector<Picture>& pictures) {
    SDL_Renderer* r = cocos2d::CCRenderer::sharedRenderer()->getSDLRenderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Picture& p : pictures) {
        SDL_SetTextureBlendMode(p.texture, p.blend);
        SDL_SetTextureColorMod(p.texture, p.colour.r, p.colour.g, p.colour.b);
        SDL_SetTextureAlphaMod(p.texture, p.colour.a);
        if (p.angle == 0 && p.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, p.texture, &p.source, &p.target);
        else
            SDL_RenderCopyExF(r, p.texture, &p.source, &p.target, p.angle, nullptr, p.flip);
    }
    SDL_RenderPresent(r);
    // The engine's own frames carry colour in their vertices: leave the textures unmodulated.
    for (const Picture& p : pictures) {
        SDL_SetTextureColorMod(p.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(p.texture, 255);
    }
}

}  // namespace bench_copy
