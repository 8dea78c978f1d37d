#pragma once

#include <QCoreApplication>
#include <QUrl>

// The pages the program opens in the default browser. The hosts are reserved example names: no address
// points at somebody else's site.
namespace WebAddresses {

inline const QUrl HelpPage(QStringLiteral("https://software.tarsin.example/redirect/renomeadorajuda.php"));
inline const QUrl HomePage(QStringLiteral("https://www.tarsin.example"));
inline const QUrl SecondSite(QStringLiteral("https://www.olvo.example"));

/// The home page as the about box shows it.
inline QString homePageText()
{
    return QCoreApplication::translate("WebAddresses", "www.tarsin.example");
}

/// The name of the second site, the caption of its entry in the "Help" menu.
inline QString secondSiteName()
{
    return QCoreApplication::translate("WebAddresses", "Olvo on the web");
}

} // namespace WebAddresses
