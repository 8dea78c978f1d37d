#pragma once

#include <QString>

#include <exception>
#include <functional>

using FailureReporter = std::function<void(const QString &message)>;

/// The text to show for a failure: a Failure's message unchanged, else the exception's own text.
QString failureMessage(const std::exception_ptr &failure);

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
