#pragma once

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

/// Lets go of what is handed over on a thread of its own, once what was let go of before is gone: the
/// tables of a list of a million take the window's thread tens of milliseconds to give back, one part at a
/// time. Where no thread can be had, it is let go of here. The owner of the future waits for it before it
/// goes itself.
template<typename Held> void letGoElsewhere(Held &&held, std::future<void> &before)
{
    static_assert(!std::is_lvalue_reference_v<Held>, "what is let go of is handed over, not lent");
    if (before.valid())
        before.wait();
    try {
        before = std::async(std::launch::async,
                            [held = std::move(held)]() mutable { const Held gone = std::move(held); });
    } catch (const std::system_error &) {
        // The task that held it is gone already, and what it held with it.
    }
}
