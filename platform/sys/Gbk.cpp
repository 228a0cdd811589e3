#include "platform/sys/Gbk.h"

#include <cerrno>
#include <iconv.h>

namespace {
// A converter for one direction, opened at its first use and kept for its thread's life: opening
// one costs far more than converting a short text, and one may not serve two threads at once.
class CConverter {
public:
    CConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CConverter()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    CConverter(const CConverter&) = delete;
    CConverter& operator=(const CConverter&) = delete;
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Descriptor() const { return m_cd; }

private:
    iconv_t m_cd;
};

std::string Convert(std::string_view in, const CConverter& converter)
{
    if (!converter.IsOpen())
        return std::string(in);
    iconv_t cd = converter.Descriptor();
    // Nothing of an earlier text's conversion carries over.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r != size_t(-1))
            break;
        if (errno == E2BIG) {
            size_t used = size_t(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // An invalid or cut-off sequence: one byte becomes '?', then go on.
        if (dstLeft == 0) {
            size_t used = size_t(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
        *dst++ = '?';
        --dstLeft;
        ++src;
        --srcLeft;
    }
    out.resize(size_t(dst - out.data()));
    return out;
}
}  // namespace

std::string GbkToUtf8(std::string_view gbk)
{
    thread_local const CConverter converter("UTF-8", "GBK");
    return Convert(gbk, converter);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    thread_local const CConverter converter("GBK", "UTF-8");
    return Convert(utf8, converter);
}
