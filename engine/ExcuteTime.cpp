#include "ExcuteTime.h"

#include <cstdio>
#include <cstring>

#include "CCCommon.h"
#include "CCFileUtils.h"

char* ExcuteTime::s_pExecuteTime = [] {
    char* buffer = new char[ExcuteTime::kBufferSize];
    buffer[0] = '\0';
    return buffer;
}();
char* ExcuteTime::s_pExecuteFlag = ExcuteTime::s_pExecuteTime;
bool ExcuteTime::m_isOpen = false;
bool ExcuteTime::m_exportSetSimpleStack = false;
int ExcuteTime::m_exportSetDelayTime = 200;
bool ExcuteTime::m_exportSetPrintLog = false;

void ExcuteTime::SetdelayTime(int ms) {
    m_exportSetDelayTime = ms > 0 ? ms : 200;
}

void ExcuteTime::Print() {
    const char* limit = s_pExecuteTime + kBufferSize;
    const size_t kPiece = 1024;
    const char* pos = s_pExecuteTime;
    while (pos < limit && *pos) {
        const char* pieceStart = pos;
        const char* pieceEnd = pos;
        bool first = true;
        for (;;) {
            const char* lineEnd = pos;
            while (lineEnd < limit && *lineEnd && *lineEnd != '\n') ++lineEnd;
            // Whole lines while the piece stays under kPiece; a longer first line goes alone.
            if (!first && (size_t)(lineEnd - pieceStart) >= kPiece) break;
            pieceEnd = lineEnd;
            first = false;
            if (lineEnd >= limit || !*lineEnd) {
                pos = lineEnd;
                break;
            }
            pos = lineEnd + 1;
        }
        cocos2d::CCLog("%.*s", (int)(pieceEnd - pieceStart), pieceStart);
    }
}

void ExcuteTime::Dump(const char* fileName) {
    if (!fileName) return;
    const std::string path = cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + fileName;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) {
        cocos2d::CCLog("cannot write the trace to %s", path.c_str());
        return;
    }
    const size_t length = strnlen(s_pExecuteTime, kBufferSize);
    fwrite(s_pExecuteTime, 1, length, file);
    fputc('\n', file);
    fclose(file);
}
