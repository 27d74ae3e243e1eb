#include "CCActionManager.h"

#include <algorithm>

#include "CCAction.h"
#include "CCNode.h"

NS_CC_BEGIN

CCActionManager::CCActionManager() {}

CCActionManager::~CCActionManager() { removeAllActions(); }

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
    if (!action || !target) return;
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        Element e;
        e.target = target;
        e.paused = paused;
        target->retain();
        it = m_targets.emplace(target, e).first;
        m_order.push_back(target);
    } else if (it->second.markedForDeletion) {
        it->second.markedForDeletion = false;
    }
    Element& e = it->second;
    CCAssert(std::find(e.actions.begin(), e.actions.end(), action) == e.actions.end(), "action already running");
    action->retain();
    e.actions.push_back(action);
    action->startWithTarget(target);
}

void CCActionManager::removeAllActions() {
    std::vector<CCObject*> targets = m_order;
    for (CCObject* t : targets) removeAllActionsFromTarget(t);
}

void CCActionManager::removeActionAtIndex(Element& e, size_t index) {
    CCAction* action = e.actions[index];
    if (action == m_currentAction && !m_currentActionSalvaged) {
        // The running action is being removed from inside its own step: keep it alive until the step ends.
        m_currentAction->retain();
        m_currentActionSalvaged = true;
    }
    e.actions.erase(e.actions.begin() + index);
    action->release();
    if (e.actions.empty()) {
        if (m_currentTarget == e.target)
            m_currentTargetSalvaged = true;
        else
            deleteElement(e.target);
    }
}

void CCActionManager::deleteElement(CCObject* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    for (CCAction* a : it->second.actions) a->release();
    m_targets.erase(it);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), target), m_order.end());
    target->release();
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    Element& e = it->second;
    if (std::find(e.actions.begin(), e.actions.end(), m_currentAction) != e.actions.end() &&
        !m_currentActionSalvaged) {
        m_currentAction->retain();
        m_currentActionSalvaged = true;
    }
    std::vector<CCAction*> actions;
    actions.swap(e.actions);
    for (CCAction* a : actions) a->release();
    if (m_currentTarget == target)
        m_currentTargetSalvaged = true;
    else
        deleteElement(target);
}

void CCActionManager::removeAction(CCAction* action) {
    if (!action) return;
    CCObject* target = action->getOriginalTarget();
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    auto& v = it->second.actions;
    auto pos = std::find(v.begin(), v.end(), action);
    if (pos != v.end()) removeActionAtIndex(it->second, pos - v.begin());
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    auto& v = it->second.actions;
    for (size_t i = 0; i < v.size(); ++i) {
        if ((unsigned int)v[i]->getTag() == tag && v[i]->getOriginalTarget() == target) {
            removeActionAtIndex(it->second, i);
            return;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return nullptr;
    for (CCAction* a : it->second.actions)
        if ((unsigned int)a->getTag() == tag) return a;
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? 0 : (unsigned int)it->second.actions.size();
}

void CCActionManager::pauseTarget(CCObject* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

std::vector<CCObject*> CCActionManager::pauseAllRunningActions() {
    std::vector<CCObject*> paused;
    for (auto& kv : m_targets) {
        if (!kv.second.paused) {
            kv.second.paused = true;
            paused.push_back(kv.first);
        }
    }
    return paused;
}

void CCActionManager::resumeTargets(const std::vector<CCObject*>& targets) {
    for (CCObject* t : targets) resumeTarget(t);
}

void CCActionManager::update(float dt) {
    // Targets can gain or lose actions while their actions step; walk a snapshot of the order.
    std::vector<CCObject*> order = m_order;
    for (CCObject* target : order) {
        auto it = m_targets.find(target);
        if (it == m_targets.end()) continue;
        m_currentTarget = target;
        m_currentTargetSalvaged = false;
        if (!it->second.paused) {
            for (size_t i = 0; i < it->second.actions.size(); ++i) {
                m_currentAction = it->second.actions[i];
                m_currentActionSalvaged = false;
                m_currentAction->step(dt);
                if (m_currentActionSalvaged) {
                    // Removed during its own step: it left the list, so the next one now sits at i.
                    m_currentAction->release();
                    m_currentAction = nullptr;
                    it = m_targets.find(target);
                    if (it == m_targets.end()) break;
                    --i;
                } else if (m_currentAction->isDone()) {
                    CCAction* done = m_currentAction;
                    done->stop();
                    m_currentAction = nullptr;
                    removeAction(done);
                    it = m_targets.find(target);
                    if (it == m_targets.end()) break;
                    --i;
                }
                m_currentAction = nullptr;
            }
        }
        m_currentTarget = nullptr;
        it = m_targets.find(target);
        if (it != m_targets.end() && (m_currentTargetSalvaged || it->second.actions.empty())) {
            if (it->second.actions.empty()) deleteElement(target);
        }
        m_currentTargetSalvaged = false;
    }
}

NS_CC_END
