#pragma once

#include <QIODevice>

#include <atomic>

// The file as a decoder reads it, which stops with a read error as soon as the decode is called off: a
// decoder busy with a large or endless file lets go at once when the user moves on.

/// Reads the source device from its start, all that is asked for, until the flag is raised.
class CancellableReader : public QIODevice
{
public:
    /// Without a flag, the reads are never called off.
    CancellableReader(QIODevice &source, const std::atomic<bool> *cancelled);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_source.size(); }
    bool seek(qint64 position) override;
    bool calledOff() const { return m_cancelled && m_cancelled->load(); }
    /// Throws Failure saying that the picture is no longer wanted, when the decode was called off.
    void throwIfCalledOff() const;

protected:
    qint64 readData(char *data, qint64 most) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    const std::atomic<bool> *m_cancelled;
};
