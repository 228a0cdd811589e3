#pragma once
// A fault a simulated drive puts into its answer to one request.
#include <cstddef>
#include <cstdint>

enum class ESimFault {
    Silence,     // no answer at all
    BadCrc,      // the right answer with its CRC spoiled
    Exception,   // an exception reply with code instead of the answer
    ShortReply,  // only the first keep bytes of the answer
    LateBytes,   // the first keep bytes on time, the rest delayMicros later
};

struct CSimFault {
    ESimFault kind = ESimFault::Silence;
    std::uint8_t code = 0;
    std::size_t keep = 0;
    std::uint64_t delayMicros = 0;

    static CSimFault MakeSilence() { return {ESimFault::Silence, 0, 0, 0}; }
    static CSimFault MakeBadCrc() { return {ESimFault::BadCrc, 0, 0, 0}; }
    static CSimFault MakeException(std::uint8_t code) { return {ESimFault::Exception, code, 0, 0}; }
    static CSimFault MakeShortReply(std::size_t keep) { return {ESimFault::ShortReply, 0, keep, 0}; }
    static CSimFault MakeLateBytes(std::size_t keep, std::uint64_t delayMicros)
    {
        return {ESimFault::LateBytes, 0, keep, delayMicros};
    }
};
