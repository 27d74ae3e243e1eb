// Draws its children only inside what its stencil covers, or only outside it when inverted.
// The stencil's shape is taken as its bounding box in world space: clipping is done with clip
// rectangles (one pass inside, or up to four passes around the hole when inverted).
#pragma once

#include "CCNode.h"

NS_CC_BEGIN

class CCClippingNode : public CCNode {
public:
    CCClippingNode();
    ~CCClippingNode() override;
    static CCClippingNode* create();
    static CCClippingNode* create(CCNode* stencil);
    bool init() override;
    virtual bool init(CCNode* stencil);

    CCNode* getStencil() const { return m_pStencil; }
    void setStencil(CCNode* stencil);
    // Kept for the interface; the stencil's whole box counts whatever its alpha.
    GLfloat getAlphaThreshold() const { return m_fAlphaThreshold; }
    void setAlphaThreshold(GLfloat threshold) { m_fAlphaThreshold = threshold; }
    bool isInverted() const { return m_bInverted; }
    void setInverted(bool inverted) { m_bInverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit() override;

    // The stencil's box in world space (design points) for the current drawing matrix, or an
    // empty rectangle when the stencil shows nothing.
    CCRect stencilWorldRect();

protected:
    CCNode* m_pStencil = nullptr;  // retained
    GLfloat m_fAlphaThreshold = 1;
    bool m_bInverted = false;
};

NS_CC_END
