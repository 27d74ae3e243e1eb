// Activity scenes (the activity board's name, end time, progress lines and tips) and the
// short scene notices: count-down, monster speech, screen effect, area entered, finished
// achievement, exit-scene button. Server to client.
#pragma once

#include "net/records/JsonRecordBase.h"

struct strProgress : CJsonRecord<strProgress, JSONID_strProgress> {
    int nProgress;
    strProgress() { JSON_MEMBER(nProgress); }
};

struct strProgressTitle : CJsonRecord<strProgressTitle, JSONID_strProgressTitle> {
    char szProgressTitle[4096];
    strProgressTitle() { JSON_MEMBER(szProgressTitle); }
};

// The two lists stand between the end time and the tips text.
struct strEnterActivityScene : CJsonRecord<strEnterActivityScene, JSONID_strEnterActivityScene> {
    char szName[4096];
    int nTime;  // seconds until the activity ends
    CJsonArrayList<strProgressTitle> szFbProgressTitles;
    CJsonArrayList<strProgress> szFbProgressList;
    char szFbProgressTips[4096];
    strEnterActivityScene() {
        JSON_MEMBER(szName);
        JSON_MEMBER(nTime);
        JSON_MEMBER(szFbProgressTitles);
        JSON_MEMBER(szFbProgressList);
        JSON_MEMBER(szFbProgressTips);
    }
};

struct strChangeActivityProgress : CJsonRecord<strChangeActivityProgress, JSONID_strChangeActivityProgress> {
    CJsonArrayList<strProgress> szFbProgressList;
    strChangeActivityProgress() { JSON_MEMBER(szFbProgressList); }
};

struct strChangeActivityNotify : CJsonRecord<strChangeActivityNotify, JSONID_strChangeActivityNotify> {
    char szFbProgressTips[4096];
    strChangeActivityNotify() { JSON_MEMBER(szFbProgressTips); }
};

// No members: the id alone closes the activity view.
struct strCloseActivityWind : CJsonRecord<strCloseActivityWind, JSONID_strCloseActivityWind> {};

struct strSetExitSceneButtonState
    : CJsonRecord<strSetExitSceneButtonState, JSONID_strSetExitSceneButtonState> {
    unsigned char isopen;
    strSetExitSceneButtonState() { JSON_MEMBER(isopen); }
};

struct strCountDown : CJsonRecord<strCountDown, JSONID_strCountDown> {
    int nTime;  // seconds
    strCountDown() { JSON_MEMBER(nTime); }
};

struct strMonsterNearSay : CJsonRecord<strMonsterNearSay, JSONID_strMonsterNearSay> {
    long long nPID;  // server id of the speaker
    char szContent[4096];
    strMonsterNearSay() {
        JSON_MEMBER(nPID);
        JSON_MEMBER(szContent);
    }
};

struct strPlayScrSceneEffect : CJsonRecord<strPlayScrSceneEffect, JSONID_strPlayScrSceneEffect> {
    int nEffectID;
    int nSec;
    int nX;
    int nY;
    strPlayScrSceneEffect() {
        JSON_MEMBER(nEffectID);
        JSON_MEMBER(nSec);
        JSON_MEMBER(nX);
        JSON_MEMBER(nY);
    }
};

struct strAreaConfig : CJsonRecord<strAreaConfig, JSONID_strAreaConfig> {
    char szName[4096];  // UTF-8
    strAreaConfig() { JSON_MEMBER(szName); }
};

struct strFinishAchieve : CJsonRecord<strFinishAchieve, JSONID_strFinishAchieve> {
    int nAchieveId;
    int nBadgeId;
    strFinishAchieve() {
        JSON_MEMBER(nAchieveId);
        JSON_MEMBER(nBadgeId);
    }
};
