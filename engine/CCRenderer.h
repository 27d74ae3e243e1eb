// The drawing back end of the engine layer: SDL_Renderer underneath, a model-view matrix stack in
// design points (y up) on top, triangles batched by texture and blend mode into SDL_RenderGeometry calls.
#pragma once

#include <string>
#include <vector>

#include "CCAffineTransform.h"
#include "ccTypes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

NS_CC_BEGIN

class CCRenderer {
public:
    static CCRenderer* sharedRenderer();
    static void purgeSharedRenderer();

    // The SDL render driver the next initWithWindow asks for: "auto" (the best accelerated one
    // with a display, the software one headless), "software", or a driver name SDL lists, such as
    // "opengl". A driver that is missing or fails gives way to auto, with a log line.
    static void setDriverPreference(const std::string& name);
    static const std::string& getDriverPreference();
    // Whether this SDL build offers a render driver of that name.
    static bool hasDriver(const std::string& name);

    // Creates the SDL renderer for the window, as the driver preference says.
    bool initWithWindow(SDL_Window* window);
    // The driver drawing now ("software", "opengl", ...), empty with none.
    std::string getDriverName() const;
    void shutdown();
    SDL_Renderer* getSDLRenderer() const { return m_renderer; }
    SDL_Window* getWindow() const { return m_window; }

    // Design points to output pixels: px = offsetX + x * scaleX, py = outputHeight - (offsetY + y * scaleY).
    // The view (CCEGLView) sets it from the design resolution and the show-all policy.
    void setViewMapping(float scaleX, float scaleY, float offsetX, float offsetY, int outputWidth,
                        int outputHeight);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    int getOutputWidth() const { return m_outW; }
    int getOutputHeight() const { return m_outH; }
    // A design point (y up) in output pixels (y down) under the current view mapping.
    CCPoint pointToPixel(const CCPoint& designPoint) const;
    // Goes up each time a new SDL renderer is made: SDL textures of an older generation are gone.
    unsigned int getGeneration() const { return m_generation; }

    // Model-view matrix stack (node space -> design points).
    void pushMatrix();
    void popMatrix();
    void loadIdentity();
    void loadMatrix(const CCAffineTransform& t);
    void multMatrix(const CCAffineTransform& t);  // current = t then current
    const CCAffineTransform& currentMatrix() const { return m_stack.back(); }

    // Begins a frame: clears the target to the colour and resets the stacks.
    void beginFrame(const ccColor4B& clearColor);
    // Flushes what is batched; presenting is the view's job.
    void endFrame();

    // Draws a quad given in the current node space. texture may be null (solid colour).
    void drawQuad(SDL_Texture* texture, const ccV3F_C4B_T2F_Quad& quad, const ccBlendFunc& blend);
    // Draws many quads (a batch node) in one go.
    void drawQuads(SDL_Texture* texture, const ccV3F_C4B_T2F_Quad* quads, int count,
                   const ccBlendFunc& blend);
    // Indexed triangles in the current node space (fans, strips and meshes made into triangles).
    void drawTriangles(SDL_Texture* texture, const ccV2F_C4B_T2F* vertices, int vertexCount,
                       const int* indices, int indexCount, const ccBlendFunc& blend);
    // A solid rectangle in the current node space.
    void drawSolidRect(const CCRect& rect, const ccColor4B& color);
    // Sends what is batched to SDL. Called before any state change that SDL must see in order.
    void flush();

    // Clip rectangles in design points (world space); nested clips intersect.
    void pushClipRect(const CCRect& worldRect);
    void popClipRect();
    bool isClipping() const { return !m_clips.empty(); }
    CCRect currentClipRect() const;

    // Render targets: drawing goes to the texture until popped (the view mapping is kept).
    void pushRenderTarget(SDL_Texture* target);
    void popRenderTarget();
    // The texture being drawn into, or null for the window.
    SDL_Texture* currentRenderTarget() const;
    void clear(const ccColor4B& color);

    // Reads the current target back as RGBA rows, top row first.
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height);
    bool saveScreenshot(const std::string& pngPath);

    // SDL_RenderGeometry calls made since the frame began (benchmarks and tests).
    int getDrawCallCount() const { return m_drawCalls; }
    // Quads since the frame began that lay wholly outside the visible area (not sent), and those sent.
    int getCulledQuadCount() const;
    int getSubmittedQuadCount() const;

private:
    void updateCullRect();
    bool isOutsideView(float minX, float minY, float maxX, float maxY) const;
    void refanTurnedQuads(size_t base, size_t ibase, int count);
    CCRenderer();
    ~CCRenderer();
    void loadPixelMatrix();
    void useBatch(SDL_Texture* texture, const ccBlendFunc& blend);
    void applyClip();
    struct Impl;
    Impl* m_impl;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    float m_scaleX = 1, m_scaleY = 1, m_offX = 0, m_offY = 0;
    int m_outW = 0, m_outH = 0;
    std::vector<CCAffineTransform> m_stack;
    std::vector<CCRect> m_clips;
    int m_drawCalls = 0;
    unsigned int m_generation = 0;
};

NS_CC_END
