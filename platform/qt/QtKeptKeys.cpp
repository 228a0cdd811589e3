/*
 * Queues raw key events until a window can take them, and follows meanwhile which modifiers are
 * held. Each entry carries the time it was typed, or 0 when it waits for a window that a box
 * blocks; that one value decides whether the entry can grow too old or be forgotten. BeginTracking
 * has to come before Track, which knows no modifier keys until then.
 */
#include "platform/qt/QtKeptKeys.h"

#include <algorithm>
#include <utility>

void CQtKeptKeys::BeginTracking(std::uint16_t nHeld, std::vector<ModifierKey> modifierKeys)
{
    m_nHeld = nHeld;
    m_nHeldBefore = nHeld;
    m_heldKeys.clear();
    m_modifierKeys = std::move(modifierKeys);
}

std::uint16_t CQtKeptKeys::Track(bool bPress, std::uint8_t nKeycode)
{
    const std::uint16_t nTyped = m_nHeld;
    for (const ModifierKey& modifier : m_modifierKeys) {
        if (modifier.nKeycode != nKeycode)
            continue;
        if (modifier.bLocks) {
            // A lock changes on its press alone. Both masks flip because the next ordinary
            // modifier rebuilds m_nHeld from m_nHeldBefore, and the lock would be lost there
            // otherwise.
            if (bPress) {
                m_nHeld ^= modifier.nMask;
                m_nHeldBefore ^= modifier.nMask;
            }
            continue;
        }
        auto held = std::find(m_heldKeys.begin(), m_heldKeys.end(), nKeycode);
        if (bPress && held == m_heldKeys.end())
            m_heldKeys.push_back(nKeycode);
        if (!bPress) {
            if (held != m_heldKeys.end())
                m_heldKeys.erase(held);
            // Held since before the watch began, it goes now.
            m_nHeldBefore &= std::uint16_t(~modifier.nMask);
        }
        // Another key of the same modifier may still be held (both Shift keys): it stays.
        std::uint16_t nHeld = m_nHeldBefore;
        for (std::uint8_t nKey : m_heldKeys) {
            for (const ModifierKey& other : m_modifierKeys) {
                if (other.nKeycode == nKey)
                    nHeld |= other.nMask;
            }
        }
        m_nHeld = nHeld;
    }
    return nTyped;
}

void CQtKeptKeys::Keep(const NativeKey& key, std::uint64_t nTypedMicros)
{
    m_keys.push_back({key, nTypedMicros});
}

void CQtKeptKeys::KeepAt(std::size_t n, const NativeKey& key)
{
    m_keys.insert(m_keys.begin() + std::ptrdiff_t(std::min(n, m_keys.size())), Kept{key, 0});
}

void CQtKeptKeys::ForgetTypedForNoWindow()
{
    m_keys.erase(std::remove_if(m_keys.begin(), m_keys.end(), [](const Kept& k) { return k.nTypedMicros != 0; }),
                 m_keys.end());
}

std::vector<CQtKeptKeys::NativeKey> CQtKeptKeys::Take(std::uint64_t nNowMicros)
{
    std::vector<NativeKey> keys;
    for (const Kept& kept : m_keys) {
        // The inner min makes the age 0 if the clock went back, where the unsigned subtraction
        // would wrap to a huge one. Typed at 7000000 and taken at 12000000, a key is 5000000 old
        // and still given.
        if (!kept.nTypedMicros || nNowMicros - std::min(nNowMicros, kept.nTypedMicros) <= kNoWindowMicros)
            keys.push_back(kept.key);
    }
    m_keys.clear();
    return keys;
}

bool CQtKeptKeys::ForgetTypedForNoWindow(const NativeKey& key)
{
    // The same key: its kind (press or release), its keycode and the server's time of it, where a
    // core key event has them.
    auto same = [&](const Kept& k) {
        // The top bit of the first byte only marks an event that a client sent, so it is left out
        // of the match.
        return k.nTypedMicros && (k.key[0] & 0x7F) == (key[0] & 0x7F) && k.key[1] == key[1] &&
               std::equal(k.key.begin() + 4, k.key.begin() + 8, key.begin() + 4);
    };
    auto it = std::find_if(m_keys.begin(), m_keys.end(), same);
    if (it == m_keys.end())
        return false;
    m_keys.erase(it);
    return true;
}

bool CQtKeptKeys::HasTypedForNoWindow() const
{
    return std::any_of(m_keys.begin(), m_keys.end(), [](const Kept& k) { return k.nTypedMicros != 0; });
}
