// Runs every node's actions once per frame; owned by the director and ticked by its scheduler.
#pragma once

#include <unordered_map>
#include <cstddef>
#include <vector>

#include "CCObject.h"

NS_CC_BEGIN

class CCAction;
class CCNode;

class CCActionManager : public CCObject {
public:
    CCActionManager();
    ~CCActionManager();

    // Retains the action and the target; the action starts at once.
    void addAction(CCAction* action, CCNode* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* target);
    void removeAction(CCAction* action);
    void removeActionByTag(unsigned int tag, CCObject* target);
    CCAction* getActionByTag(unsigned int tag, CCObject* target);
    unsigned int numberOfRunningActionsInTarget(CCObject* target);
    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    // Pauses every running target and returns them, for resumeTargets.
    std::vector<CCObject*> pauseAllRunningActions();
    void resumeTargets(const std::vector<CCObject*>& targets);

    void update(float dt) override;

    struct Element {
        CCObject* target = nullptr;
        std::vector<CCAction*> actions;
        bool paused = false;
        bool markedForDeletion = false;
    };

private:
    void removeActionAtIndex(Element& element, size_t index);
    void deleteElement(CCObject* target);

    // Targets in the order they got their first action, for a stable update order.
    std::vector<CCObject*> m_order;
    std::unordered_map<CCObject*, Element> m_targets;
    CCObject* m_currentTarget = nullptr;
    bool m_currentTargetSalvaged = false;
    CCAction* m_currentAction = nullptr;
    bool m_currentActionSalvaged = false;
};

NS_CC_END
