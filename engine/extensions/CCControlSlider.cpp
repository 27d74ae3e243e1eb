#include "CCControlSlider.h"

#include <algorithm>

#include "CCCreate.h"
#include "CCSprite.h"
#include "CCTouch.h"

NS_CC_EXT_BEGIN

CCControlSlider::CCControlSlider() {}

CCControlSlider::~CCControlSlider() {
    CC_SAFE_RELEASE(m_thumbSprite);
    CC_SAFE_RELEASE(m_progressSprite);
    CC_SAFE_RELEASE(m_backgroundSprite);
}

CCControlSlider* CCControlSlider::create(const char* bgFile, const char* progressFile,
                                         const char* thumbFile) {
    CCSprite* bg = CCSprite::create(bgFile);
    CCSprite* progress = CCSprite::create(progressFile);
    CCSprite* thumb = CCSprite::create(thumbFile);
    if (!bg || !progress || !thumb) return nullptr;
    return create(bg, progress, thumb);
}

CCControlSlider* CCControlSlider::create(CCSprite* backgroundSprite, CCSprite* progressSprite,
                                         CCSprite* thumbSprite) {
    CCControlSlider* s = new CCControlSlider();
    return ccAutoreleased(s, s->initWithSprites(backgroundSprite, progressSprite, thumbSprite));
}

bool CCControlSlider::initWithSprites(CCSprite* backgroundSprite, CCSprite* progressSprite,
                                      CCSprite* thumbSprite) {
    if (!backgroundSprite || !progressSprite || !thumbSprite) return false;
    if (!CCControl::init()) return false;
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    backgroundSprite->retain(), progressSprite->retain(), thumbSprite->retain();
    m_backgroundSprite = backgroundSprite;
    m_progressSprite = progressSprite;
    m_thumbSprite = thumbSprite;
    const CCSize& bg = backgroundSprite->getContentSize();
    CCSize size(bg.width, std::max(bg.height, thumbSprite->getContentSize().height));
    setContentSize(size);
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_backgroundSprite->setAnchorPoint(ccp(0.5f, 0.5f));
    m_backgroundSprite->setPosition(ccp(size.width / 2, size.height / 2));
    addChild(m_backgroundSprite);
    m_progressSprite->setAnchorPoint(ccp(0.0f, 0.5f));
    m_progressSprite->setPosition(ccp(0.0f, size.height / 2));
    addChild(m_progressSprite);
    m_thumbSprite->setPosition(ccp(0.0f, size.height / 2));
    addChild(m_thumbSprite);
    m_minimumValue = 0, m_maximumValue = 1;
    m_minimumAllowedValue = 0, m_maximumAllowedValue = 1;
    setValue(m_minimumValue);
    return true;
}

void CCControlSlider::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    if (m_thumbSprite) m_thumbSprite->setOpacity(enabled ? 255 : 128);
}

void CCControlSlider::setValue(float value) {
    value = std::max(m_minimumValue, std::min(m_maximumValue, value));
    m_value = value;
    needsLayout();
    sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlSlider::setMinimumValue(float minimumValue) {
    m_minimumValue = minimumValue;
    m_minimumAllowedValue = minimumValue;
    if (m_minimumValue >= m_maximumValue) m_maximumValue = m_minimumValue + 1.0f;
    setValue(m_value);
}

void CCControlSlider::setMaximumValue(float maximumValue) {
    m_maximumValue = maximumValue;
    m_maximumAllowedValue = maximumValue;
    if (m_maximumValue <= m_minimumValue) m_minimumValue = m_maximumValue - 1.0f;
    setValue(m_value);
}

void CCControlSlider::needsLayout() {
    if (!m_thumbSprite || !m_progressSprite || !m_backgroundSprite) return;
    float range = m_maximumValue - m_minimumValue;
    float percent = range != 0 ? (m_value - m_minimumValue) / range : 0;
    CCPoint pos = m_thumbSprite->getPosition();
    pos.x = percent * m_backgroundSprite->getContentSize().width;
    m_thumbSprite->setPosition(pos);
    // The progress shows as much of its picture as the thumb has travelled.
    CCRect rect = m_progressSprite->getTextureRect();
    rect.size.width = pos.x;
    m_progressSprite->setTextureRect(rect, m_progressSprite->isTextureRectRotated(), rect.size);
}

bool CCControlSlider::isTouchInside(CCTouch* touch) {
    CCPoint p = touch->getLocation();
    if (m_pParent) p = m_pParent->convertToNodeSpace(p);
    CCRect box = boundingBox();
    float thumbW = m_thumbSprite ? m_thumbSprite->getContentSize().width : 0;
    box.size.width += thumbW;
    box.origin.x -= thumbW / 2;
    return box.containsPoint(p);
}

CCPoint CCControlSlider::locationFromTouch(CCTouch* touch) {
    CCPoint p = convertToNodeSpace(touch->getLocation());
    float width = m_backgroundSprite ? m_backgroundSprite->getContentSize().width : 0;
    p.x = std::max(0.0f, std::min(width, p.x));
    return p;
}

float CCControlSlider::valueForLocation(CCPoint location) {
    float width = m_backgroundSprite ? m_backgroundSprite->getContentSize().width : 0;
    float percent = width > 0 ? location.x / width : 0;
    float v = m_minimumValue + percent * (m_maximumValue - m_minimumValue);
    return std::max(std::min(v, m_maximumAllowedValue), m_minimumAllowedValue);
}

void CCControlSlider::sliderBegan(CCPoint location) {
    setSelected(true);
    if (m_thumbSprite) m_thumbSprite->setColor(ccGRAY);
    setValue(valueForLocation(location));
}

void CCControlSlider::sliderMoved(CCPoint location) {
    setValue(valueForLocation(location));
}

void CCControlSlider::sliderEnded(CCPoint) {
    if (isSelected() && m_thumbSprite) setValue(valueForLocation(m_thumbSprite->getPosition()));
    if (m_thumbSprite) m_thumbSprite->setColor(ccWHITE);
    setSelected(false);
}

bool CCControlSlider::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    sliderBegan(locationFromTouch(touch));
    return true;
}

void CCControlSlider::ccTouchMoved(CCTouch* touch, CCEvent*) {
    sliderMoved(locationFromTouch(touch));
}

void CCControlSlider::ccTouchEnded(CCTouch*, CCEvent*) {
    sliderEnded(CCPointZero);
}

void CCControlSlider::ccTouchCancelled(CCTouch*, CCEvent*) {
    sliderEnded(CCPointZero);
}

NS_CC_EXT_END
