#include "Desktop.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Desktop)
};

} // namespace

void Desktop::openPage(QWidget *parent, const QUrl &address)
{
    if (!openUrl(address))
        showMessage(
            parent,
            // A line for each sentence, so that no box breaks one in two.
            Text::tr("No web browser could be opened.\nThe page is at:\n%1").arg(address.toDisplayString()),
            Text::tr("Ops..."), MessageIcon::Error);
}
