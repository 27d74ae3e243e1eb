// Start-up and shut-down of the client, observed through the kernel: the class records it
// registers, the nine system nodes it creates, the order in which it initialises and releases
// them. The systems are made by recording subclasses put into their class records.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "core/EventSystem.h"
#include "core/GameProcedure.h"
#include "core/InputSystem.h"
#include "core/Kernel.h"
#include "core/RenderSystem.h"
#include "core/ResourceProvider.h"
#include "core/TimeSystem.h"
#include "object/ObjectManager.h"
#include "res/DataBaseSystem.h"
#include "res/GamePro_Assets.h"
#include "uimanager/UIObjectManager.h"
#include "world/WorldManager.h"

namespace {

std::vector<std::string> g_calls;

template <class Base>
class Recording : public Base {
public:
    void Initial(void* arg) override {
        g_calls.push_back("init " + this->GetNodeName());
        Base::Initial(arg);
    }
    void Release() override {
        g_calls.push_back("release " + this->GetNodeName());
        Base::Release();
    }
};

template <class Base>
tNode* MakeRecording() {
    return new Recording<Base>();
}

using Names = std::vector<std::string>;

}  // namespace

TEST(StartUp, OrderOfRegistrationCreationInitialisationAndRelease) {
    // Earlier tests of this program ran the whole client, whose systems stay under "bin" for the
    // process. Move them to a node of their own just before "bin", so that this start-up finds and
    // counts only its own, and the tree is still torn down systems first, scene containers after.
    if (tNode* bin = theKernel()->GetNode("bin")) {
        tNode* root = theKernel()->GetRoot();
        tNode* earlier = new tNode("bin-earlier-run");
        for (tNode* system : bin->GetChildBuf()) earlier->AddChild(system);
        bin->EraseAllChild();
        root->AddChild(earlier);
        std::list<tNode*>& top = root->GetChildBuf();
        top.remove(earlier);
        top.insert(std::find(top.begin(), top.end(), bin), earlier);
    }
    g_calls.clear();

    tTimeSystem::m_classtTimeSystem.pfnCreateObject = &MakeRecording<tTimeSystem>;
    CInputSystem::m_classCInputSystem.pfnCreateObject = &MakeRecording<CInputSystem>;
    CEventSystem::m_classCEventSystem.pfnCreateObject = &MakeRecording<CEventSystem>;
    CObjectManager::m_classCObjectManager.pfnCreateObject = &MakeRecording<CObjectManager>;
    CUIObjectManager::m_classCUIObjectManager.pfnCreateObject = &MakeRecording<CUIObjectManager>;
    CRenderSystem::m_classCRenderSystem.pfnCreateObject = &MakeRecording<CRenderSystem>;
    CDataBaseSystem::m_classCDataBaseSystem.pfnCreateObject = &MakeRecording<CDataBaseSystem>;
    CResourceProvider::m_classCResourceProvider.pfnCreateObject = &MakeRecording<CResourceProvider>;
    CWorldManager::m_classCWorldManager.pfnCreateObject = &MakeRecording<CWorldManager>;

    CGameProcedure::InitStaticMemeber();
    tKernel* kernel = theKernel();

    // Twenty records; the kernel's list runs from the last one registered.
    Names registered;
    for (tClass* c = kernel->GetFirstClass(); c; c = c->pNextClass) registered.insert(registered.begin(), c->szClassName);
    EXPECT_EQ(registered, (Names{"CEventSystem", "CInputSystem", "tTimeSystem", "CDataBaseSystem", "CObjectManager",
                                 "CUIObjectManager", "CPaoShangMgr", "CObject", "CObject_Map", "CObject_Dynamic",
                                 "CObject_Character", "CObject_PlayerMySelf", "CObject_PlayerNPC", "CObject_TelePort",
                                 "CObject_PlayerOther", "CObject_ItemBox", "CRenderSystem", "CResourceProvider",
                                 "CWorldManager", "CObject_SpecialNPC"}));
    EXPECT_EQ(kernel->OpenClass("tNode"), nullptr);
    EXPECT_EQ(kernel->OpenClass("CObject_Phy"), nullptr);
    // The own character counts as a character, not as another player.
    EXPECT_TRUE(kernel->IsKindOf(kernel->OpenClass("CObject_PlayerMySelf"), kernel->OpenClass("CObject_Character")));
    EXPECT_FALSE(kernel->IsKindOf(kernel->OpenClass("CObject_PlayerMySelf"), kernel->OpenClass("CObject_PlayerOther")));

    // Nine systems under "bin", in creation order, each of its class.
    tNode* bin = kernel->GetNode("bin");
    ASSERT_NE(bin, nullptr);
    Names nodes, classes;
    for (tNode* n : bin->GetChildBuf()) {
        nodes.push_back(n->GetNodeName());
        classes.push_back(n->GetClass()->szClassName);
    }
    EXPECT_EQ(nodes, (Names{"input", "time", "gfx", "ui", "objman", "dbc", "event", "resprovider", "world"}));
    EXPECT_EQ(classes, (Names{"CInputSystem", "tTimeSystem", "CRenderSystem", "CUIObjectManager", "CObjectManager",
                              "CDataBaseSystem", "CEventSystem", "CResourceProvider", "CWorldManager"}));
    EXPECT_EQ((tNode*)CGameProcedure::s_pTimeSystem, kernel->GetNode("bin/time"));
    EXPECT_EQ((tNode*)CGameProcedure::s_pWorldSystem, kernel->GetNode("bin/world"));

    // Initialised in a different order: time, input and the event table before the rest.
    EXPECT_EQ(g_calls, (Names{"init time", "init input", "init event", "init objman", "init ui", "init gfx", "init dbc",
                              "init resprovider", "init world"}));

    // The assets procedure is pending until the first frame.
    ASSERT_NE(CGameProcedure::s_pProcAssets, nullptr);
    ASSERT_NE(CGameProcedure::s_pSoundEngine, nullptr);
    EXPECT_EQ(CGameProcedure::s_pProcActive, (CGameProcedure*)CGameProcedure::s_pProcAssets);
    EXPECT_EQ(CGameProcedure::s_pProcPrev, nullptr);
    CGameProcedure::MainLoop();
    EXPECT_EQ(CGameProcedure::s_pProcPrev, (CGameProcedure*)CGameProcedure::s_pProcAssets);
    EXPECT_EQ(CGameProcedure::s_pTimeSystem->GetTickCount(), 1u);

    g_calls.clear();
    CGameProcedure::ReleaseStaticMember();
    EXPECT_EQ(g_calls, (Names{"release resprovider", "release event", "release dbc", "release objman", "release ui",
                              "release gfx", "release time", "release input"}));
    EXPECT_EQ(CGameProcedure::s_pTimeSystem, nullptr);
    EXPECT_EQ(CGameProcedure::s_pSoundEngine, nullptr);
    EXPECT_EQ(CGameProcedure::s_pProcAssets, nullptr);
    EXPECT_EQ(CGameProcedure::s_pProcActive, nullptr);
    // The world stays in the tree, as do the released systems.
    EXPECT_NE(kernel->GetNode("bin/world"), nullptr);
    EXPECT_EQ(bin->GetChildNum(), 9);
    CGameProcedure::ReleaseStaticMember();  // a second shut-down finds nothing to release
    EXPECT_EQ(g_calls.size(), 8u);
}
