/*
 * Makes small test clips by running the ffmpeg program. colourRuns writes a filter graph, make
 * feeds it to ffmpeg as a "lavfi" input and returns the output path, and ffmpeg runs the child
 * process.
 */
#include "Videos.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace Videos {

bool ffmpeg(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(u"ffmpeg"_qs, QStringList { u"-nostdin"_qs, u"-v"_qs, u"error"_qs, u"-y"_qs } + arguments);
    // Success needs an exit within 60 seconds, a normal exit and code 0. If the program cannot
    // start, the wait returns false.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

QByteArray make(const QString &folder, const QString &name, const QString &frames, const QStringList &options)
{
    const QString path = QDir(folder).filePath(name);
    const QStringList arguments
        = QStringList { u"-f"_qs, u"lavfi"_qs, u"-i"_qs, frames, u"-pix_fmt"_qs, u"yuv420p"_qs } + options
        + QStringList { path };
    // The path is returned in the local 8-bit file-name encoding.
    return ffmpeg(folder, arguments) ? QFile::encodeName(path) : QByteArray();
}

QString colourRuns(const QList<std::pair<QString, int>> &runs)
{
    QString graph;
    // Each run is a colour source with a label; {"red", 5} gives
    // color=red:s=64x48:r=10:d=0.5[run0]. The labels are then fed, in order, to concat with n set
    // to the number of runs.
    for (qsizetype run = 0; run < runs.size(); ++run)
        graph += u"color=%1:s=64x48:r=10:d=%2[run%3];"_qs.arg(runs[run].first)
                     .arg(runs[run].second / 10.0)
                     .arg(run);
    for (qsizetype run = 0; run < runs.size(); ++run)
        graph += u"[run%1]"_qs.arg(run);
    return graph + u"concat=n=%1"_qs.arg(runs.size());
}

} // namespace Videos
