// The kernel's registry and node tree, on kernels of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Kernel.h"

namespace kernel_test {

std::vector<std::string> g_ticks;

class TestBase : public tNode {
    KL_DECLARE_DYNAMIC(TestBase);
};
class TestMiddle : public TestBase {
    KL_DECLARE_DYNAMIC(TestMiddle);
};
class TestLeaf : public TestMiddle {
    KL_DECLARE_DYNAMIC(TestLeaf);

public:
    void Tick() override { g_ticks.push_back(GetNodeName()); }
};
// Takes itself out of its parent's list while it ticks (and then belongs to nobody).
class TestLeaver : public tNode {
    KL_DECLARE_DYNAMIC(TestLeaver);

public:
    void Tick() override {
        g_ticks.push_back(GetNodeName());
        GetParent()->EraseChild(this);
        delete this;
    }
};
class TestAbstract : public tNode {
    KL_DECLARE_DYNAMIC(TestAbstract);
};

KL_IMPLEMENT_DYNAMIC(TestBase, &tNode::m_classtNode)
KL_IMPLEMENT_DYNAMIC(TestMiddle, &TestBase::m_classTestBase)
KL_IMPLEMENT_DYNAMIC(TestLeaf, &TestMiddle::m_classTestMiddle)
KL_IMPLEMENT_DYNAMIC(TestLeaver, &tNode::m_classtNode)
KL_IMPLEMENT_VIRTUAL(TestAbstract, &tNode::m_classtNode)

}  // namespace kernel_test

using namespace kernel_test;

TEST(Kernel, RegistryAndKinds) {
    tKernel kernel;
    kernel.ReisgerClass(&TestBase::m_classTestBase);
    kernel.ReisgerClass(&TestLeaf::m_classTestLeaf);
    EXPECT_EQ(kernel.OpenClass("TestLeaf"), &TestLeaf::m_classTestLeaf);
    EXPECT_EQ(kernel.OpenClass("TestMiddle"), nullptr);
    // The list runs from the last registered record back to the first.
    EXPECT_EQ(kernel.GetFirstClass(), &TestLeaf::m_classTestLeaf);
    EXPECT_EQ(kernel.GetFirstClass()->pNextClass, &TestBase::m_classTestBase);

    EXPECT_TRUE(kernel.IsKindOf(&TestLeaf::m_classTestLeaf, &TestBase::m_classTestBase));
    EXPECT_TRUE(kernel.IsKindOf(&TestLeaf::m_classTestLeaf, &tNode::m_classtNode));
    EXPECT_FALSE(kernel.IsKindOf(&TestBase::m_classTestBase, &TestLeaf::m_classTestLeaf));
    EXPECT_FALSE(kernel.IsKindOf(&TestLeaf::m_classTestLeaf, nullptr));
    EXPECT_FALSE(kernel.IsKindOf(nullptr, &TestLeaf::m_classTestLeaf));
    EXPECT_STREQ(TestLeaf::m_classTestLeaf.szClassName, "TestLeaf");
}

TEST(Kernel, RegisteringTheSameRecordAgainKeepsTheListFinite) {
    // Start-up can run twice in one process; the list must stay a list.
    tKernel kernel;
    kernel.ReisgerClass(&TestBase::m_classTestBase);
    kernel.ReisgerClass(&TestLeaf::m_classTestLeaf);
    kernel.ReisgerClass(&TestBase::m_classTestBase);
    kernel.ReisgerClass(&TestLeaf::m_classTestLeaf);
    int count = 0;
    for (const tClass* c = kernel.GetFirstClass(); c && count < 10; c = c->pNextClass) ++count;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(kernel.OpenClass("TestBase"), &TestBase::m_classTestBase);
    EXPECT_EQ(kernel.OpenClass("TestLeaf"), &TestLeaf::m_classTestLeaf);
}

TEST(Kernel, NewNodeAndPaths) {
    tKernel kernel;
    kernel.ReisgerClass(&TestLeaf::m_classTestLeaf);
    kernel.ReisgerClass(&TestAbstract::m_classTestAbstract);

    tNode* input = kernel.NewNode("TestLeaf", "bin", "input");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetClass(), &TestLeaf::m_classTestLeaf);
    tNode* time = kernel.NewNode("TestLeaf", "/bin//", "time");
    EXPECT_EQ(kernel.GetRoot()->GetChildNum(), 1);  // "bin" is reused
    EXPECT_EQ(kernel.GetNode("bin")->GetChildNum(), 2);

    for (const char* path : {"bin/input", "\\bin\\input", "//bin/input/"}) EXPECT_EQ(kernel.GetNode(path), input) << path;
    EXPECT_EQ(kernel.GetNode(""), nullptr);
    EXPECT_EQ(kernel.GetNode("//\\"), nullptr);
    EXPECT_EQ(kernel.GetNode("bin/nothing"), nullptr);

    // Unknown class: nothing made but the path.
    EXPECT_EQ(kernel.NewNode("NoSuchClass", "a/b", "x"), nullptr);
    ASSERT_NE(kernel.GetNode("a/b"), nullptr);
    EXPECT_EQ(kernel.GetNode("a/b")->GetParent(), kernel.GetNode("a"));
    EXPECT_EQ(kernel.GetNode("a/b")->GetChildNum(), 0);
    // A class whose creator makes nothing adds nothing.
    EXPECT_EQ(kernel.NewNode("TestAbstract", "bin", "abstract"), nullptr);
    EXPECT_EQ(kernel.GetNode("bin")->GetChildNum(), 2);

    // Same name twice: the first one is found.
    tNode* second = kernel.NewNode("TestLeaf", "bin", "input");
    EXPECT_NE(second, input);
    EXPECT_EQ(kernel.GetNode("bin/input"), input);
    EXPECT_EQ(kernel.GetNode("bin")->LookUpChild("time"), time);
    EXPECT_EQ(kernel.NewNode("TestLeaf", kernel.GetRoot(), "direct")->GetParent(), kernel.GetRoot());
}

TEST(Kernel, TickRunsBackwardsAndSurvivesSelfRemoval) {
    tKernel kernel;
    kernel.ReisgerClass(&TestLeaf::m_classTestLeaf);
    kernel.ReisgerClass(&TestLeaver::m_classTestLeaver);
    kernel.NewNode("TestLeaf", "bin", "a");
    kernel.NewNode("TestLeaver", "bin", "b");
    kernel.NewNode("TestLeaf", "bin", "c");
    kernel.NewNode("TestLeaver", "bin", "d");
    g_ticks.clear();
    kernel.GetNode("bin")->Tick();
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"d", "c", "b", "a"}));
    g_ticks.clear();
    kernel.GetNode("bin")->Tick();
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"c", "a"}));
}

TEST(Kernel, EraseAndRelease) {
    tNode parent("p");
    tNode* a = new tNode("a");
    tNode* b = new tNode("b");
    tNode stranger("s");
    parent.AddChild(a);
    parent.AddChild(b);
    parent.AddChild(nullptr);
    EXPECT_EQ(parent.GetChildNum(), 2);
    EXPECT_FALSE(parent.EraseChild(&stranger));
    EXPECT_EQ(parent.GetChildNum(), 2);
    EXPECT_TRUE(parent.EraseChild(a));
    EXPECT_EQ(a->GetParent(), &parent);  // the link stays; ownership went back to the caller
    delete a;
    tNode* grandchild = new tNode("g");
    b->AddChild(grandchild);
    parent.Release();  // releases and deletes b and, through it, g
    EXPECT_EQ(parent.GetChildNum(), 0);
    EXPECT_EQ(parent.GetNodeName(), "p");
}
