// The platform-information request of the start-up: a GET of the configured "PTURL" on a
// worker thread; a valid reply fetches the patch list on a worker as well, then callback 1 takes
// the update and chunk addresses from the configuration and the client version from the
// platform helper and moves the assets procedure on to its patch step.
#pragma once

#include <string>

// Starts the request; false (with a log line) when "PTURL" is not configured.
bool DoCheckPtInfo();
// Main thread: result 1 when the request succeeded; owns reply (a std::string).
void GetPtCallBack(long long result, void* reply);
// The platform information and the patch list have arrived: addresses, version, then the patch step.
void OnPtResult(const std::string& patches);
// Why a reply is refused (the text the player would be shown), or the empty text.
std::string CheckPtReply(const std::string& reply);
