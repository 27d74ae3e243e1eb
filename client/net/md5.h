// MD5 message digest (RFC 1321), used to sign requests.
#pragma once

#include <string>

class MD5 {
public:
    explicit MD5(const std::string& text);
    void update(const unsigned char* bytes, unsigned int length);
    void finalize();
    std::string hexdigest() const;

private:
    void init();
    void transform(const unsigned char block[64]);
    static void encode(unsigned char* out, const unsigned int* in, unsigned int len);
    static void decode(unsigned int* out, const unsigned char* in, unsigned int len);

    unsigned int m_state[4];
    unsigned int m_count[2];  // bit count, low word first
    unsigned char m_buffer[64];
    unsigned char m_digest[16];
    bool m_finalized = false;
};

// The digest of a text as 32 lower-case hexadecimal digits.
std::string md5(std::string text);
