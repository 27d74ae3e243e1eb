// The scene-graph node: children ordered by (z, arrival), a full affine transform, timers and actions.
#pragma once

#include <string>
#include <vector>

#include "CCAffineTransform.h"
#include "CCObject.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCAction;
class CCActionManager;
class CCScheduler;
class CCTouch;
class CCCamera;

enum {
    kCCNodeTagInvalid = -1,
};

class CCNode : public CCObject {
public:
    CCNode();
    virtual ~CCNode();
    virtual bool init();
    static CCNode* create();

    // --- hierarchy ---
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual CCNode* getChildByTag(int tag);
    const std::vector<CCNode*>& getChildren() const { return m_children; }
    unsigned int getChildrenCount() const { return (unsigned int)m_children.size(); }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    CCNode* getParent() const { return m_pParent; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Changes the child's z and marks this node for a re-sort before its next visit.
    virtual void reorderChild(CCNode* child, int zOrder);
    // Sorts the children by (z, order of arrival) when marked dirty; otherwise does nothing.
    virtual void sortAllChildren();

    // The z used for sorting. _setZOrder stores it without marking the parent dirty.
    virtual void setZOrder(int zOrder);
    void _setZOrder(int z) { m_nZOrder = z; }
    int getZOrder() const { return m_nZOrder; }
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }
    void setOrderOfArrival(unsigned int order) { m_uOrderOfArrival = order; }
    bool isReorderChildDirty() const { return m_bReorderChildDirty; }

    virtual void setTag(int tag) { m_nTag = tag; }
    int getTag() const { return m_nTag; }
    void setUserData(void* data) { m_pUserData = data; }
    void* getUserData() const { return m_pUserData; }
    void setUserObject(CCObject* obj);
    CCObject* getUserObject() const { return m_pUserObject; }

    // --- geometry ---
    virtual void setPosition(const CCPoint& position);
    void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    const CCPoint& getPosition() const { return m_obPosition; }
    void getPosition(float* x, float* y) const { *x = m_obPosition.x, *y = m_obPosition.y; }
    void setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
    void setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    virtual void setAnchorPoint(const CCPoint& anchor);
    const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
    const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    virtual void setContentSize(const CCSize& size);
    virtual const CCSize& getContentSize() const { return m_obContentSize; }
    virtual void setScale(float scale);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return m_fScaleX; }  // scaleX, as the engine does when they differ
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    virtual void setRotation(float degrees);  // clockwise
    float getRotation() const { return m_fRotationX; }
    virtual void setRotationX(float degrees);
    virtual void setRotationY(float degrees);
    float getRotationX() const { return m_fRotationX; }
    float getRotationY() const { return m_fRotationY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_fSkewX; }
    float getSkewY() const { return m_fSkewY; }
    virtual void setVertexZ(float z) { m_fVertexZ = z; }
    float getVertexZ() const { return m_fVertexZ; }
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    bool isVisible() const { return m_bVisible; }
    // The node's rectangle (0, 0, content size) in its parent's space.
    CCRect boundingBox();

    // --- transforms ---
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    virtual CCAffineTransform nodeToWorldTransform();
    virtual CCAffineTransform worldToNodeTransform();
    // An extra transform applied after the node's own (used by special nodes; identity by default).
    void setAdditionalTransform(const CCAffineTransform& t);
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

    // --- drawing ---
    // Pushes the node's transform on the renderer, draws children with z < 0, itself, then the rest.
    virtual void visit();
    virtual void draw() {}
    // Applies the node's transform to the renderer's current matrix.
    virtual void transform();

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    bool isRunning() const { return m_bRunning; }
    // Sets the running flag alone, without the enter and exit notifications.
    void SetRunning(bool running) { m_bRunning = running; }
    // Stops the node's timers and actions, and its children's.
    virtual void cleanup();

    // --- timers (through the director's scheduler; paused while the node is not running) ---
    void setScheduler(CCScheduler* scheduler);
    CCScheduler* getScheduler() const { return m_pScheduler; }
    bool isScheduled(SEL_SCHEDULE selector);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();

    // --- actions (through the director's action manager; paused with the node) ---
    void setActionManager(CCActionManager* actionManager);
    CCActionManager* getActionManager() const { return m_pActionManager; }
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // --- colour and opacity: CCNodeRGBA holds them; plain nodes ignore them ---
    virtual void setOpacity(GLubyte) {}
    virtual GLubyte getOpacity() { return 255; }
    virtual GLubyte getDisplayedOpacity() { return 255; }
    virtual void setColor(const ccColor3B&) {}
    virtual const ccColor3B& getColor() { return ccWHITE; }
    virtual const ccColor3B& getDisplayedColor() { return ccWHITE; }
    // Called by a parent whose displayed opacity or colour changed (cascading).
    virtual void updateDisplayedOpacity(GLubyte) {}
    virtual void updateDisplayedColor(const ccColor3B&) {}
    virtual bool isCascadeOpacityEnabled() { return false; }
    virtual bool isCascadeColorEnabled() { return false; }

    static void resetGlobalOrderOfArrival() { s_globalOrderOfArrival = 1; }

protected:
    void insertChild(CCNode* child, int z);
    void detachChild(CCNode* child, bool doCleanup);
    void markTransformDirty();

    float m_fRotationX = 0, m_fRotationY = 0;
    float m_fScaleX = 1, m_fScaleY = 1;
    float m_fVertexZ = 0;
    CCPoint m_obPosition;
    float m_fSkewX = 0, m_fSkewY = 0;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;

    CCAffineTransform m_sAdditionalTransform;
    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    bool m_bAdditionalTransformDirty = false;
    bool m_bTransformDirty = true;
    bool m_bInverseDirty = true;

    std::vector<CCNode*> m_children;
    CCNode* m_pParent = nullptr;
    int m_nTag = kCCNodeTagInvalid;
    void* m_pUserData = nullptr;
    CCObject* m_pUserObject = nullptr;
    int m_nZOrder = 0;
    unsigned int m_uOrderOfArrival = 0;
    bool m_bReorderChildDirty = false;

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;

    bool m_bRunning = false;
    bool m_bVisible = true;
    bool m_bIgnoreAnchorPointForPosition = false;

    static unsigned int s_globalOrderOfArrival;
};

// A node that holds an opacity and a colour, and can pass them on to its children.
class CCNodeRGBA : public CCNode, public CCRGBAProtocol {
public:
    CCNodeRGBA();
    bool init() override;
    static CCNodeRGBA* create();

    GLubyte getOpacity() override { return _realOpacity; }
    GLubyte getDisplayedOpacity() override { return _displayedOpacity; }
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    bool isCascadeOpacityEnabled() override { return _cascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacityEnabled = enabled; }

    const ccColor3B& getColor() override { return _realColor; }
    const ccColor3B& getDisplayedColor() override { return _displayedColor; }
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    bool isCascadeColorEnabled() override { return _cascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColorEnabled = enabled; }

    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

protected:
    GLubyte _displayedOpacity = 255, _realOpacity = 255;
    ccColor3B _displayedColor = {255, 255, 255}, _realColor = {255, 255, 255};
    bool _cascadeColorEnabled = false, _cascadeOpacityEnabled = false;
};

NS_CC_END
