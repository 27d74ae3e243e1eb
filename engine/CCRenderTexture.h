// An off-screen picture: drawing between begin() and end() goes into a texture instead of the
// screen, one texel per design point, world (0, 0) at the texture's lower-left corner. The
// texture is shown by the render texture's sprite, centred on the node.
#pragma once

#include "CCNode.h"
#include "CCTexture2D.h"

struct SDL_Texture;

NS_CC_BEGIN

class CCSprite;

// A texture whose pixels live in an SDL render target.
class CCRenderTargetTexture : public CCTexture2D {
public:
    ~CCRenderTargetTexture() override;
    bool initWithTargetSize(int width, int height);
    // The render target, made on first use (and again after the renderer was made anew).
    SDL_Texture* getSDLTexture() override;

private:
    SDL_Texture* m_pTarget = nullptr;
    unsigned int m_uGeneration = 0;
};

class CCRenderTexture : public CCNode {
public:
    CCRenderTexture();
    ~CCRenderTexture() override;
    static CCRenderTexture* create(int width, int height);
    static CCRenderTexture* create(int width, int height, CCTexture2DPixelFormat format);
    bool initWithWidthAndHeight(int width, int height, CCTexture2DPixelFormat format);

    // Starts drawing into the texture (what is there stays).
    void begin();
    // The same after clearing to the colour (components 0..1).
    void beginWithClear(float r, float g, float b, float a);
    // Back to the previous target.
    void end();
    // Clears the texture outside begin/end.
    void clear(float r, float g, float b, float a);

    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    // Reads the texture back as RGBA rows, top row first.
    bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height);

    void visit() override;

protected:
    CCRenderTargetTexture* m_pTexture = nullptr;  // retained
    CCSprite* m_pSprite = nullptr;                // retained
    bool m_bDrawing = false;
};

NS_CC_END
