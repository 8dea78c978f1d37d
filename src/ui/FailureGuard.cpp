/*
 * Turns a caught exception into the text to show and the details to add, by rethrowing it and
 * catching it by kind.
 */
#include "FailureGuard.h"

#include "Failure.h"

#include <QCoreApplication>

QString failureMessage(const std::exception_ptr &failure)
{
    try {
        // bad_alloc is tried before std::exception, so it gets a translated text instead of the
        // library's own what().
        std::rethrow_exception(failure);
    } catch (const Failure &known) {
        return known.message();
    } catch (const std::bad_alloc &) {
        return QCoreApplication::translate("FailureGuard", "Out of memory");
    } catch (const std::exception &other) {
        return QString::fromLocal8Bit(other.what());
    } catch (...) {
        return QCoreApplication::translate("FailureGuard", "Unknown error");
    }
}

QString failureDetails(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Failure &known) {
        return known.details();
    } catch (...) {
        return {};
    }
}
