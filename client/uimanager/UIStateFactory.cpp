#include "UIStateFactory.h"

#include "CCCommon.h"
#include "screens/charsel/CharCreateState.h"
#include "screens/charsel/ChangeRoleWaitState.h"
#include "screens/charsel/CharSelectState.h"
#include "screens/login/LoginState.h"
#include "screens/charsel/LoadingAssetsState.h"
#include "screens/charsel/LoadingNotice.h"
#include "screens/charsel/LoadingState.h"
#include "screens/msgbox/ExitBox.h"
#include "screens/msgbox/InputState.h"
#include "screens/msgbox/MsgBoxState.h"
#include "screens/msgbox/ServerMsgBoxState.h"
#include "screens/msgbox/ShieldState.h"
#include "screens/notice/AlertState.h"
#include "screens/notice/MaterialsNotice.h"
#include "screens/notice/NotifyWinState.h"
#include "screens/notice/UpNoticeState.h"
#include "screens/shop/ECShopBox.h"
#include "screens/notice/AttribChangeMessage.h"
#include "screens/notice/HeadNoticeState.h"
#include "screens/notice/MainSystemNoticeState.h"
#include "screens/notice/ScrollNoticeState.h"
#include "screens/notice/SkillNoticeState.h"
#include "screens/notice/SystemNoticeState.h"

namespace {

// Every state id with its screen class; ids 21, 78, 125 and 174 have none.
const char* const kClassNames[223] = {
    nullptr, "CAlertState", "CCharSelectState", "CCharCreateState", "CLoginState", "CMainState", "CRoleState",
    "CBagState", "CSmallBag", "CToolTipState", "CNpcTalkState", "CWarehouseState", "CNPCShopState",
    "CRoleTargetState", "COtherTargetState", "CQuestState", "CGirlState", "CPetState", "CPropUpdateState",
    "CPickupAwardState", "CSkillState", nullptr, "CSceneCopyState", "CDargonBallState", "CCopyTalkState",
    "CLuckWheelState", "CMsgBoxState", "CFactionState", "CPaoPaoState", "CMenuState", "CFactionSealState",
    "CTreasureState", "CFactionSkillState", "CTopState", "CFriendState", "CActiveLeftState", "CActiveRightState",
    "CChatState", "CEquipForgingState", "CRemoteState", "CSkillUpgradeState", "CSystemState", "CChangeJobState",
    "CMoneyState", "CActiveTimeState", "CMiniMapState", "CFuHuoState", "CConsignState", "CConsignItemState",
    "CConsignMoneyState", "CAcupointState", "CStallState", "CStallJournal", "CBagShop", "CLoadingState", "CECShop",
    "CECShopBox", "CTitleState", "CInvestState", "CWelfareState", "CFastSellState", "CMapState", "CNewManState",
    "CRoleDetailState", "CMSGEquipShowState", "CActiveLeftSwitchState", "CGMState", "CGroundState", "CVIPState",
    "CHeadMenuState", "CBuffState", "CGMHelpState", "CChangeHeadPicState", "CToolTipOtherState", "CCloneState",
    "CAirPlane", "CSecondActivity", "CWareHouseSetPass", nullptr, "CSaveCoinState", "CSaveIngotState", "CAchieve",
    "CAchieveTitle", "CAchieveFinishState", "CNPCTalkSecond", "CExpression", "CPlayerTeam", "CSkillTooltip",
    "CStrengthAthleticsState", "CFactionDetailState", "CEquipStrong", "CEquipHighStrong", "CFriendTrackPlayerState",
    "CFactionReviewListState", "CFactionChatState", "CBusinessState", "CCombatRankState", "CCombatRecordState",
    "CCombatPKState", "CServerMsgBoxState", "CFactionEventState", "CFactionBuildState", "CFactionCardState",
    "CFactionToolTipState", "CFactionStoreState", "CFactionRecordState", "CFactionAccessState",
    "CFactionGuanGongState", "CFactionWelfareState", "CFactionExpeditionState", "CFactionAureoleState",
    "CFactionBeastTabletState", "CFactionShopState", "CFactionShopBuyState", "CFactionEscortBelleState",
    "CBuffTooltipState", "CGatherState", "CEscortBelleState", "CFactionEditState", "CSingleChatState",
    "CLoadingAssetsState", "CNewItemBox", "CAttribChangeMessage", "COtherPlayerState", "CChangeHPState", nullptr,
    "CActiveState", "CActiveBeginBoxState", "CActivityBoradState", "CCoronaState", "CPataState", "CSaoDangState",
    "CSampleTooltipState", "CHeroSkillState", "CHeroChangeLife", "CSkillBarState", "CSecretary", "CWelfareBoxState",
    "CSupriseState", "COnlineState", "CGiveGift", "CBossInforState", "CStallInforForm", "COpenServiceState",
    "CLoadingNotice", "COverLordState", "CWorldCupState", "CSkillHideState", "CCoupons", "CBatchUse", "CChangeName",
    "CSystemNoticeState", "CDownloadResourceAwardState", "CHelpState", "CMagicGeneralState", "CAddFriendState",
    "CExitBox", "CMagicWeapon", "CHumorState", "CLanternState", "CAresState", "CCompetitive", "CAuctionState",
    "CMaterialsNotice", "CPata2State", "CPata2PartnerState", "CPata2PKState", "CPata2AwardState", "CFBTalkState",
    "CFeedBackActivityState", "CRechargeFirstState", "CRechargeEachDayState", "CWifiState", "CNotifyWinState",
    nullptr, "CScrollNoticeState", "COnlineAwardState", "CTreasureHouseState", "CMammonState", "CLoginAwardState",
    "CSalaryState", "CFactionCreateState", "CHeadNoticeState", "COpenSystemState", "CShieldState", "CMaskState",
    "CCustomerServiceState", "CINFOState", "CFactionMemberListState", "CUpNoticeState",
    "CCompleteImmediatelyState", "CGameSharingState", "COpenGoldEggsState", "CPresentedState",
    "CAcceptPresentState", "CWorshipState", "CChangeRoleWaitState", "CBanRoleState", "CNoobGuideState",
    "CQuestRefreshState", "CFactionRuleState", "CRechargeState", "CMovingState", "CTreasureHuntState",
    "CStoneStore", "CNoobGiftState", "CClosedBetaTest", "CInputState", "CDailyState", "CSkillNoticeState",
    "CBigBossState", "CSkillBoxBarState", "CPlayerState", "CFindItemState", "CTalkBarState",
    "CAwardFunctionState", "CAllShowButtonState", "CMainSystemNoticeState", "CTinyRankingState",
    "CVIPDetailState", "CMergeActivityState", "CEMailState", "CTreasureBoxState",
};

}  // namespace

CState* CUIStateFactory::GetState(int stateId) {
    if (m_extra)
        if (CState* made = m_extra(stateId)) return made;
    switch (stateId) {
        case 3: return new CCharCreateState();
        case 2: return new CCharSelectState();
        case 196: return new CChangeRoleWaitState();
        case 4: return new CLoginState();
        case 54: return new CLoadingState();
        case 120: return new CLoadingAssetsState();
        case 144: return new CLoadingNotice();
        case 201: return new CRechargeState();
        case 26: return new CMsgBoxState();
        case 99: return new CServerMsgBoxState();
        case 156: return new CExitBox();
        case 184: return new CShieldState();
        case 207: return new CInputState();
        case 1: return new CAlertState();
        case 189: return new CUpNoticeState();
        case 173: return new CNotifyWinState();
        case 163: return new CMaterialsNotice();
        case 56: return new CECShopBox();
        case 122: return new CAttribChangeMessage();
        case 151: return new CSystemNoticeState();
        case 175: return new CScrollNoticeState();
        case 182: return new CHeadNoticeState();
        case 209: return new CSkillNoticeState();
        case 217: return new CMainSystemNoticeState();
        default: break;
    }
    // Screens of subsystems still to come.
    if (stateId >= 0 && stateId <= 222 && kClassNames[stateId])
        cocos2d::CCLog("screen %s (state %d) is not built yet", kClassNames[stateId], stateId);
    return nullptr;
}

CUIStateFactory::Maker CUIStateFactory::SetExtraMaker(Maker maker) {
    Maker old = std::move(m_extra);
    m_extra = std::move(maker);
    return old;
}

CUIStateFactory* UIStateFactory() {
    static CUIStateFactory s_factory;
    return &s_factory;
}
