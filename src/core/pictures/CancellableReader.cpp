#include "CancellableReader.h"

#include "Failure.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

} // namespace

CancellableReader::CancellableReader(QIODevice &source, const std::atomic<bool> *cancelled)
    : m_source(source)
    , m_cancelled(cancelled)
{
    m_source.seek(0);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool CancellableReader::seek(qint64 position)
{
    return QIODevice::seek(position) && m_source.seek(position);
}

void CancellableReader::throwIfCalledOff() const
{
    if (calledOff())
        throw Failure(Text::tr("The picture is no longer wanted."));
}

qint64 CancellableReader::readData(char *data, qint64 most)
{
    // All that is asked for, as a file gives it, in steps: a call-off is seen between them.
    qint64 done = 0;
    while (done < most) {
        if (calledOff()) {
            setErrorString(QStringLiteral("cancelled"));
            return -1;
        }
        const qint64 step = m_source.read(data + done, std::min<qint64>(most - done, qint64(1) << 20));
        if (step <= 0)
            return done > 0 ? done : step;
        done += step;
    }
    return done;
}
