#include "CCLayer.h"

#include "CCCreate.h"
#include "CCDirector.h"
#include "CCRenderer.h"

NS_CC_BEGIN

CCLayer::CCLayer() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer() {}

bool CCLayer::init() {
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    m_bTouchEnabled = false;
    m_bKeypadEnabled = false;
    return true;
}

CCLayer* CCLayer::create() {
    CCLayer* layer = new CCLayer();
    return ccAutoreleased(layer, layer->init());
}

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_eTouchMode == kCCTouchesAllAtOnce)
        dispatcher->addStandardDelegate(this, m_nTouchPriority);
    else
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CCLayer::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    if (!m_bRunning) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
    if (m_eTouchMode == mode) return;
    m_eTouchMode = mode;
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority) return;
    m_nTouchPriority = priority;
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled) return;
    m_bKeypadEnabled = enabled;
    if (!m_bRunning) return;
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled)
        dispatcher->addDelegate(this);
    else
        dispatcher->removeDelegate(this);
}

void CCLayer::onEnter() {
    CCDirector* director = CCDirector::sharedDirector();
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    CCNode::onEnter();
    if (m_bKeypadEnabled) director->getKeypadDispatcher()->addDelegate(this);
}

void CCLayer::onExit() {
    CCDirector* director = CCDirector::sharedDirector();
    if (m_bTouchEnabled) director->getTouchDispatcher()->removeDelegate(this);
    if (m_bKeypadEnabled) director->getKeypadDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

bool CCLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}
void CCLayer::ccTouchMoved(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchEnded(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchCancelled(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchesBegan(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesMoved(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesEnded(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesCancelled(CCSet*, CCEvent*) {}

// --- CCLayerColor ---

CCLayerColor::CCLayerColor() {}

CCLayerColor* CCLayerColor::create() {
    CCLayerColor* layer = new CCLayerColor();
    return ccAutoreleased(layer, layer->init());
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
    CCLayerColor* layer = new CCLayerColor();
    return ccAutoreleased(layer, layer->initWithColor(color));
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, GLfloat width, GLfloat height) {
    CCLayerColor* layer = new CCLayerColor();
    return ccAutoreleased(layer, layer->initWithColor(color, width, height));
}

bool CCLayerColor::init() {
    return initWithColor(ccc4(0, 0, 0, 0));
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, GLfloat width, GLfloat height) {
    if (!CCLayer::init()) return false;
    m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    m_realColor = m_displayedColor = ccc3(color.r, color.g, color.b);
    m_realOpacity = m_displayedOpacity = color.a;
    setContentSize(CCSize(width, height));
    return true;
}

void CCLayerColor::changeWidth(GLfloat w) {
    setContentSize(CCSize(w, m_obContentSize.height));
}
void CCLayerColor::changeHeight(GLfloat h) {
    setContentSize(CCSize(m_obContentSize.width, h));
}
void CCLayerColor::changeWidthAndHeight(GLfloat w, GLfloat h) {
    setContentSize(CCSize(w, h));
}

void CCLayerColor::setColor(const ccColor3B& color) {
    m_realColor = m_displayedColor = color;
}

void CCLayerColor::setOpacity(GLubyte opacity) {
    m_realOpacity = m_displayedOpacity = opacity;
}

void CCLayerColor::updateDisplayedOpacity(GLubyte parentOpacity) {
    m_displayedOpacity = (GLubyte)(m_realOpacity * parentOpacity / 255);
}

void CCLayerColor::updateDisplayedColor(const ccColor3B& parentColor) {
    m_displayedColor =
        ccc3((GLubyte)(m_realColor.r * parentColor.r / 255), (GLubyte)(m_realColor.g * parentColor.g / 255),
             (GLubyte)(m_realColor.b * parentColor.b / 255));
}

void CCLayerColor::draw() {
    if (m_displayedOpacity == 0 && m_tBlendFunc.dst != GL_ZERO) return;
    ccColor4B c = {m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity};
    float w = m_obContentSize.width, h = m_obContentSize.height;
    ccV3F_C4B_T2F_Quad q;
    q.tl = {{0, h, 0}, c, {0, 0}};
    q.bl = {{0, 0, 0}, c, {0, 1}};
    q.tr = {{w, h, 0}, c, {1, 0}};
    q.br = {{w, 0, 0}, c, {1, 1}};
    CCRenderer::sharedRenderer()->drawQuad(nullptr, q, m_tBlendFunc);
}

NS_CC_END
