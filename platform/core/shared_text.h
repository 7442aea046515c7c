// platform/core/shared_text.h
// A text that never changes once made, shared by its copies: the thousands of objects a tower build
// clones from a few templates then hold one name and one tag each between them, and a clone copies
// a pointer instead of the characters. Copies count their owners without atomics, as a World and
// everything in it is used from one thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class SharedText {
public:
    SharedText() = default;  // none: reads as the empty text
    explicit SharedText(std::string text) : m_rep(new Rep{std::move(text), 1}) {}
    SharedText(const SharedText& o) noexcept : m_rep(o.m_rep) {
        if (m_rep) ++m_rep->owners;
    }
    SharedText(SharedText&& o) noexcept : m_rep(std::exchange(o.m_rep, nullptr)) {}
    SharedText& operator=(const SharedText& o) noexcept {
        if (o.m_rep) ++o.m_rep->owners;
        release();
        m_rep = o.m_rep;
        return *this;
    }
    SharedText& operator=(SharedText&& o) noexcept {
        if (this != &o) {
            release();
            m_rep = std::exchange(o.m_rep, nullptr);
        }
        return *this;
    }
    ~SharedText() { release(); }

    [[nodiscard]] bool isNone() const { return m_rep == nullptr; }
    [[nodiscard]] const std::string& str() const { return m_rep ? m_rep->text : empty(); }

private:
    struct Rep {
        std::string text;
        uint32_t owners;  // the SharedTexts pointing here
    };
    void release() noexcept {
        if (m_rep && --m_rep->owners == 0) delete m_rep;
        m_rep = nullptr;
    }
    static const std::string& empty() {
        static const std::string none;
        return none;
    }

    Rep* m_rep = nullptr;
};
