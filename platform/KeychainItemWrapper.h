// The protected credential store: one generic-password item per identifier, kept as one file of
// mode 0600 in a folder of mode 0700 inside the writable folder ("keychain/"), each write atomic
// (temporary file, sync, rename). Values are never logged.
#pragma once

#include <map>
#include <string>

class VarnelKeychainItemWrapper {
public:
    // Keys of an item: its secret and its account attribute.
    static const char* const kSecValueData;
    static const char* const kSecAttrAccount;

    // Opens the item of this identifier, or prepares an empty one.
    VarnelKeychainItemWrapper(const std::string& identifier, const std::string& accessGroup = "");

    // Stores an attribute or the secret and writes the item; false (logged) when it could not be
    // written, the previous item then intact.
    bool setObject(const std::string& value, const std::string& key);
    // "" when the item has no such value.
    std::string objectForKey(const std::string& key) const;
    // Clears the item and removes its file.
    void resetKeychainItem();

    // The folder of the items (ends with '/').
    static std::string StoreFolder();
    // The file of this item.
    std::string ItemPath() const;

private:
    bool Write() const;
    void Read();

    std::string m_identifier;
    std::string m_accessGroup;
    std::map<std::string, std::string> m_values;
};
