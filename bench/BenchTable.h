#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <optional>

// Small helpers shared by the benchmarks: best-of-n timing and a plain text table.
namespace Bench {

/// The best of several runs, in milliseconds; prepare runs before each and is not timed.
inline double bestMilliseconds(int runs, const std::function<void()> &prepare,
                               const std::function<void()> &work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

/// A figure in kilobytes from a process's /proc status ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
inline qint64 statusKilobytes(const QString &process, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

/// The middle value; the values are taken by copy and sorted.
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

/// One row: what was measured, the figure, the goal it is held to ("-" for none) and whether it met it.
inline void printRow(const QString &what, const QString &figure, const QString &goal, std::optional<bool> met,
                     const QString &note = {})
{
    QTextStream out(stdout);
    const QString mark = !met ? QStringLiteral(" ")
        : *met                ? QStringLiteral("\u2714")
                              : QStringLiteral("\u2718");
    out << what.leftJustified(72) << ' ' << figure.rightJustified(12) << "  " << goal.leftJustified(16) << ' '
        << mark << "  " << note << Qt::endl;
}

inline void printHeading(const QString &title)
{
    QTextStream out(stdout);
    out << Qt::endl << title << Qt::endl;
    out << QStringLiteral("case").leftJustified(72) << ' ' << QStringLiteral("figure").rightJustified(12)
        << "  " << QStringLiteral("goal").leftJustified(16) << " met  note" << Qt::endl;
}

inline QString milliseconds(double value)
{
    return QString::number(value, 'f', value < 10 ? 2 : 0) + QStringLiteral(" ms");
}

} // namespace Bench
