// A window onto a larger container: the container moves under the view size, dragged by touch,
// gliding after release and bouncing back inside its bounds; children are clipped to the view.
// The state members are protected so that subclasses can take over the touch handling.
#pragma once

#include "CCLayer.h"
#include "ExtensionMacros.h"

NS_CC_BEGIN
class CCArray;
NS_CC_END

NS_CC_EXT_BEGIN

typedef enum {
    kCCScrollViewDirectionNone = -1,
    kCCScrollViewDirectionHorizontal = 0,
    kCCScrollViewDirectionVertical,
    kCCScrollViewDirectionBoth,
} CCScrollViewDirection;

class CCScrollView;

class CCScrollViewDelegate {
public:
    virtual ~CCScrollViewDelegate() {}
    virtual void scrollViewDidScroll(CCScrollView* view) = 0;
    virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

class CCScrollView : public CCLayer {
public:
    CCScrollView();
    ~CCScrollView() override;
    static CCScrollView* create();
    static CCScrollView* create(CCSize size, CCNode* container = nullptr);
    bool init() override;
    // A view of the size; without a container an empty layer is made. Bounce and clipping on,
    // both directions, zoom limited to 1.
    virtual bool initWithViewSize(CCSize size, CCNode* container = nullptr);

    // The container's position; animated moves take the bounce duration.
    void setContentOffset(CCPoint offset, bool animated = false);
    CCPoint getContentOffset();
    void setContentOffsetInDuration(CCPoint offset, float dt);
    void setZoomScale(float s);
    void setZoomScale(float s, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float s, float dt);
    // Bounds of the container's position.
    CCPoint minContainerOffset();
    CCPoint maxContainerOffset();
    bool isNodeVisible(CCNode* node);

    bool isDragging() const { return m_bDragging; }
    bool isTouchMoved() const { return m_bTouchMoved; }
    bool isBounceable() const { return m_bBounceable; }
    void setBounceable(bool b) { m_bBounceable = b; }
    CCSize getViewSize() const { return m_tViewSize; }
    void setViewSize(CCSize size);
    CCNode* getContainer() const { return m_pContainer; }
    void setContainer(CCNode* container);
    CCScrollViewDirection getDirection() const { return m_eDirection; }
    virtual void setDirection(CCScrollViewDirection direction) { m_eDirection = direction; }
    CCScrollViewDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(CCScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    bool isClippingToBounds() const { return m_bClippingToBounds; }
    void setClippingToBounds(bool clipping) { m_bClippingToBounds = clipping; }

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void registerWithTouchDispatcher() override;

    // The container's size.
    void setContentSize(const CCSize& size) override;
    const CCSize& getContentSize() const override;
    void updateInset();

    void addChild(CCNode* child, int zOrder, int tag) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child) override;
    void visit() override;

protected:
    void relocateContainer(bool animated);
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(CCNode* node);
    // Clip to the view's rectangle (when clipping) before the children, and stop after.
    void beforeDraw();
    void afterDraw();
    // The view's rectangle in the space the renderer currently draws in.
    CCRect getViewRect();

    float m_fZoomScale = 1;
    float m_fMinZoomScale = 1, m_fMaxZoomScale = 1;
    CCScrollViewDelegate* m_pDelegate = nullptr;
    CCScrollViewDirection m_eDirection = kCCScrollViewDirectionBoth;
    bool m_bDragging = false;
    CCPoint m_tContentOffset;
    CCNode* m_pContainer = nullptr;  // a child
    bool m_bTouchMoved = false;
    CCPoint m_fMaxInset, m_fMinInset;
    bool m_bBounceable = true;
    bool m_bClippingToBounds = true;
    CCPoint m_tScrollDistance;
    CCPoint m_tTouchPoint;
    float m_fTouchLength = 0;
    CCArray* m_pTouches = nullptr;  // the touches held, retained
    CCSize m_tViewSize;
    float m_fMinScale = 1, m_fMaxScale = 1;
    bool m_bClipPushed = false;
};

NS_CC_EXT_END
