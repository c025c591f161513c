// SPDX-License-Identifier: Apache-2.0
// own-host: a ledger client with a host of its own. Its services keep the
// explanation library in memory; Nivlo's window picks from it and maintains
// it through them.
//
//   own-host [--user NAME]
#include "ClientWindow.h"
#include "OwnHost.h"

#include "nivlo/automation/Registry.h"
#include "nivlo/component/ExpView.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

// A few groups and explanations to start from.
void fillLibrary(ownhost::MemoryLibrary &library)
{
    const qint32 receipts = library.addGroup(QStringLiteral("收款类"));
    const qint32 payments = library.addGroup(QStringLiteral("付款类"));
    library.addExplanation({0, QStringLiteral("101"), QStringLiteral("收到客户货款"), receipts});
    library.addExplanation({0, QStringLiteral("102"), QStringLiteral("收到银行利息"), receipts});
    library.addExplanation({0, QStringLiteral("201"), QStringLiteral("支付供应商货款"), payments});
    library.addExplanation(
        {0, QStringLiteral("202"), QStringLiteral("报销差旅费"), payments, true});
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Who works."),
                                  QStringLiteral("NAME"), qEnvironmentVariable("USER"));
    parser.addOption(user);
    parser.process(application);

    auto session = std::make_shared<ownhost::Session>();
    session->user = parser.value(user);
    fillLibrary(*session->library);
    // The host's services first, so that the component finds them from its first call.
    const ownhost::OwnHost host(session);
    nivlo::component::registerComponentClasses(nivlo::automation::Registry::global());

    ownhost::ClientWindow window(*session->log);
    window.show();
    return application.exec();
}
