#include "Object_PlayerMySelf.h"

#include "ObjectManager.h"

KL_IMPLEMENT_DYNAMIC(CObject_PlayerMySelf, &CObject_Character::m_classCObject_Character)

CObject_PlayerMySelf* GetHero() { return CObjectManager::s_pMe ? CObjectManager::s_pMe->GetMySelf() : nullptr; }
