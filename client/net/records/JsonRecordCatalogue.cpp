#include "net/records/JsonRecordCatalogue.h"

#include <map>

namespace {

template <class T>
const char* FormatOf() {
    CJSONMSG<T> prototype;
    return prototype.FormatChar();  // built once per class and kept
}

const std::map<int, const char* (*)()>& Formats() {
    static const std::map<int, const char* (*)()> formats = [] {
        std::map<int, const char* (*)()> m;
#define RPG_ADD_FORMAT(T) m[T::m_ID] = &FormatOf<T>;
        RPG_RECEIVED_JSON_RECORDS(RPG_ADD_FORMAT)
        RPG_ELEMENT_JSON_RECORDS(RPG_ADD_FORMAT)
        RPG_ADD_FORMAT(strClientRequestPata2Op)
        RPG_ADD_FORMAT(strRequestSBKInfo)
        RPG_ADD_FORMAT(strGetSbkWeal)
#undef RPG_ADD_FORMAT
        return m;
    }();
    return formats;
}

}  // namespace

const char* JsonMsgFormatOf(int id) {
    auto it = Formats().find(id);
    return it == Formats().end() ? nullptr : it->second();
}
