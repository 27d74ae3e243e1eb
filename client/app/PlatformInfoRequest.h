// The platform-information request of the start-up (least form): a GET of the configured
// "PTURL" on a worker thread; a valid reply takes the update and chunk addresses from the
// configuration and the client version from the platform helper, fetches the patch list and
// moves the assets procedure on to its patch step.
#pragma once

#include <string>

// Starts the request; false (with a log line) when "PTURL" is not configured.
bool DoCheckPtInfo();
// Main thread: result 1 when the request succeeded; owns reply (a std::string).
void GetPtCallBack(long long result, void* reply);
// The platform information has arrived: addresses, version, patch list, then the patch step.
void OnPtResult();
// Why a reply is refused (the text the player would be shown), or the empty text.
std::string CheckPtReply(const std::string& reply);
