#include "CCAnimation.h"

#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

NS_CC_BEGIN

CCAnimationFrame::~CCAnimationFrame() {
    CC_SAFE_RELEASE(m_pSpriteFrame);
    CC_SAFE_RELEASE(m_pUserInfo);
}

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits,
                                           CCDictionary* userInfo) {
    setSpriteFrame(spriteFrame);
    setUserInfo(userInfo);
    m_fDelayUnits = delayUnits;
    return true;
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* frame) {
    if (frame == m_pSpriteFrame) return;
    CC_SAFE_RETAIN(frame);
    CC_SAFE_RELEASE(m_pSpriteFrame);
    m_pSpriteFrame = frame;
}

void CCAnimationFrame::setUserInfo(CCDictionary* info) {
    if (info == m_pUserInfo) return;
    CC_SAFE_RETAIN(info);
    CC_SAFE_RELEASE(m_pUserInfo);
    m_pUserInfo = info;
}

CCAnimation::~CCAnimation() {
    CC_SAFE_RELEASE(m_pFrames);
}

CCAnimation* CCAnimation::create() {
    CCAnimation* a = new CCAnimation();
    a->init();
    a->autorelease();
    return a;
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* frames, float delay) {
    CCAnimation* a = new CCAnimation();
    a->initWithSpriteFrames(frames, delay);
    a->autorelease();
    return a;
}

CCAnimation* CCAnimation::create(CCArray* animationFrames, float delayPerUnit, unsigned int loops) {
    CCAnimation* a = new CCAnimation();
    a->initWithAnimationFrames(animationFrames, delayPerUnit, loops);
    a->autorelease();
    return a;
}

bool CCAnimation::init() {
    return initWithSpriteFrames(nullptr, 0.0f);
}

bool CCAnimation::initWithSpriteFrames(CCArray* frames, float delay) {
    m_uLoops = 1;
    m_fDelayPerUnit = delay;
    m_fTotalDelayUnits = 0;
    setFrames(CCArray::create());
    if (frames)
        for (CCObject* o : frames->data()) {
            CCSpriteFrame* f = dynamic_cast<CCSpriteFrame*>(o);
            if (f) addSpriteFrame(f);
        }
    return true;
}

bool CCAnimation::initWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops) {
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    m_fTotalDelayUnits = 0;
    setFrames(CCArray::create());
    if (animationFrames)
        for (CCObject* o : animationFrames->data()) {
            CCAnimationFrame* f = dynamic_cast<CCAnimationFrame*>(o);
            if (!f) continue;
            m_pFrames->addObject(f);
            m_fTotalDelayUnits += f->getDelayUnits();
        }
    return true;
}

void CCAnimation::setFrames(CCArray* frames) {
    if (frames == m_pFrames) return;
    CC_SAFE_RETAIN(frames);
    CC_SAFE_RELEASE(m_pFrames);
    m_pFrames = frames;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    if (!m_pFrames) setFrames(CCArray::create());
    CCAnimationFrame* af = new CCAnimationFrame();
    af->initWithSpriteFrame(frame, 1.0f, nullptr);
    m_pFrames->addObject(af);
    af->release();
    m_fTotalDelayUnits += 1;
}

void CCAnimation::addSpriteFrameWithFileName(const char* fileName) {
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(fileName);
    if (!tex) return;
    CCSize s = tex->getContentSize();
    addSpriteFrame(CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, s.width, s.height)));
}

void CCAnimation::addSpriteFrameWithTexture(CCTexture2D* texture, const CCRect& rect) {
    if (!texture) return;
    addSpriteFrame(CCSpriteFrame::createWithTexture(texture, rect));
}

static CCAnimationCache* s_animationCache = nullptr;

CCAnimationCache::~CCAnimationCache() {
    for (auto& kv : m_animations) kv.second->release();
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    if (!s_animationCache) s_animationCache = new CCAnimationCache();
    return s_animationCache;
}

void CCAnimationCache::purgeSharedAnimationCache() {
    CC_SAFE_RELEASE_NULL(s_animationCache);
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
    if (!animation || !name) return;
    animation->retain();
    auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        m_animations[name] = animation;
    }
}

void CCAnimationCache::removeAnimationByName(const char* name) {
    if (!name) return;
    auto it = m_animations.find(name);
    if (it == m_animations.end()) return;
    it->second->release();
    m_animations.erase(it);
}

CCAnimation* CCAnimationCache::animationByName(const char* name) {
    if (!name) return nullptr;
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second;
}

NS_CC_END
