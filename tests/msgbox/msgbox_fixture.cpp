#include "msgbox_fixture.h"

#include "uimanager/UIObjectManager.h"

namespace msgbox_test {

std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

namespace {

SParam Record(const char* name, SParam a, SParam b, SParam c, SParam d) {
    Calls().push_back(Call{name, {a, b, c, d}});
    return SParam(1);
}

SParam TestEnter(SParam a, SParam b, SParam c, SParam d) { return Record("enter", a, b, c, d); }
SParam TestCancel(SParam a, SParam b, SParam c, SParam d) { return Record("cancel", a, b, c, d); }
SParam TestGuard(SParam a, SParam b, SParam c, SParam d) { return Record("guard", a, b, c, d); }
SParam TestAskAgain(SParam a, SParam b, SParam c, SParam d) {
    Record("enter", a, b, c, d);
    UIManager()->CreateMessageBox(312, "again", SParam(2), SParam(0), SParam(0), SParam(0));
    return SParam(1);
}
SParam TestCancelAskAgain(SParam a, SParam b, SParam c, SParam d) {
    Record("cancel", a, b, c, d);
    UIManager()->CreateMessageBox(312, "again", SParam(3), SParam(0), SParam(0), SParam(0));
    return SParam(1);
}

}  // namespace

UICallBack FindTestCallBack(std::string name) {
    if (name == "OnTestEnter") return &TestEnter;
    if (name == "OnTestCancel") return &TestCancel;
    if (name == "OnTestAskAgain") return &TestAskAgain;
    if (name == "OnTestCancelAskAgain") return &TestCancelAskAgain;
    if (name == "OnCancleAttackShouWei") return &TestGuard;
    return G_UICallBackFunc(name);
}

}  // namespace msgbox_test
