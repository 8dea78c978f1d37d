#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <type_traits>

using FailureReporter = std::function<void(const QString &message)>;

/// The text to show for a failure: a Failure's message unchanged, else the exception's own text.
QString failureMessage(const std::exception_ptr &failure);

/// A Failure's details, the words of the library that failed; empty for any other failure.
QString failureDetails(const std::exception_ptr &failure);

/// Runs an entry point of the event loop. A failure it does not catch goes to the reporter and never
/// into Qt's event loop.
template<typename Function> void runGuarded(const FailureReporter &report, Function &&function) noexcept
{
    try {
        function();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            report(failureMessage(failure));
        } catch (...) {
            // Reporting failed as well (the box could not even be made): nothing is left to tell the user
            // with, and the event loop must go on.
        }
    }
}

/// Wraps a handler so that a failure it lets through reaches the reporter: the one way the event loop calls
/// into a window's rooms. The handler takes all of its signal's arguments, or none.
template<typename Handler> auto guardedBy(FailureReporter report, Handler handler)
{
    return [report = std::move(report), handler](const auto &...arguments) {
        runGuarded(report, [&] {
            if constexpr (std::is_invocable_v<const Handler &, decltype(arguments)...>)
                handler(arguments...);
            else
                handler();
        });
    };
}
