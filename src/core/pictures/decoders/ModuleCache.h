#pragma once

#include "DecoderModule.h"

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>

namespace Decoders {

/// A module opened, or why there is none.
struct OpenedModule
{
    const Module *module = nullptr;
    QString error;
};

/// Opens the module at the path and checks that it was built for this program's table.
OpenedModule openModule(const QString &path);

/// The folder of the program's modules, with its separator at the end.
QString moduleFolder();

/// The modules of a run, each opened by the opener the first time it is asked for and kept: one that cannot
/// be opened is not tried again for every picture of its format. Asked from any thread.
class ModuleCache
{
public:
    using Opener = std::function<OpenedModule(const QString &name)>;

    explicit ModuleCache(Opener opener);

    /// The module of the name; a copy of the answer, as the cache may grow meanwhile under another thread.
    OpenedModule module(const QString &name);

private:
    Opener m_open;
    std::mutex m_guard;
    QHash<QString, OpenedModule> m_tried;
};

} // namespace Decoders
