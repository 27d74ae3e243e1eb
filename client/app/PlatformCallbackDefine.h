// The game's side of the numbered platform callbacks: what each result of the platform layer
// changes in the start-up and login procedures, the server table and the screens.
#pragma once

#include <json/json.h>

#include <string>

#include "PlatformHelper.h"

// Id 1: platform information.
void OnKQPtInfo(PlatformMap& values);
void OnPtResult(PlatformMap& values);
// Id 2: platform sign-in.
void OnKQLoginResult(PlatformMap& values);
void OnLoginResult(PlatformMap& values);
// Id 3: server list ("server_list_data": JSON list for the platform kinds, table text otherwise).
void OnKQServerList(PlatformMap& values);
void OnServerListResult(PlatformMap& values);
void OnNetChange(PlatformMap& values);
void OnExit(PlatformMap& values);
void OnBackLoginEx(PlatformMap& values);
void OnAppStoreInfo(PlatformMap& values);
void OnPayOk(PlatformMap& values);
void PayWait(PlatformMap& values);
// Id 11: update information.
void OnKQUpdateInfoResult(PlatformMap& values);
void OnUpdateInfoResult(PlatformMap& values);

// Parameter functions.
bool getSelectServerParam(PlatformMap& values);

// The server table's text (type line, name line, one row per server of list). Tabs and line
// breaks inside texts become spaces so that no text can split a field or a row.
std::string BuildServerTableText(const Json::Value& list);
// Replaces table 5001 with text read as "server.txt" under the registry's lock; the previous
// table stays when the reader refuses the text. Whether the new table was taken.
bool ReplaceServerTable(const std::string& text);
