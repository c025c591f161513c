#pragma once

#include <QString>

// The registered names under which the component creates the host's
// components, and the shared properties it reads. The host registers its
// classes under the same names.
namespace nivlo::HostNames {

inline const QString ExpInfo = QStringLiteral("RUDEVUvovavuDov.VoucherExpInfo");
inline const QString ExpGroupInfo = QStringLiteral("RUDEVUvovavuDov.VoucherExpGroupInfo");
inline const QString ExpUpdate = QStringLiteral("RUDEVUvovavuDov.VoucherExpUpdate");
inline const QString ExpGroupUpdate = QStringLiteral("RUDEVUvovavuDov.VoucherExpGroupUpdate");
// Each user's pick history; a host may offer none, and searching works without it.
inline const QString ExpPicks = QStringLiteral("RUDEVUvovavuDov.VoucherExpPicks");

inline const QString ShareProps = QStringLiteral("PropsMgr.ShareProps");
inline const QString LangInfo = QStringLiteral("Q7LangInfo.LangInfo");
inline const QString ResLoader = QStringLiteral("Q7RESLOADER.Loader");
inline const QString FontLoader = QStringLiteral("FrmRes.FrmResLoader");
inline const QString HelpTool = QStringLiteral("Q7CHMResTool.ClsCHMHelp");
inline const QString GLData = QStringLiteral("ROROREdid.GLData");
inline const QString Notation = QStringLiteral("OVNotation.Notation");
inline const QString ExpView = QStringLiteral("Nivlo.ExpView");

// Shared properties, published per process in the property store.
inline const QString PropsStringProperty = QStringLiteral("PropsString");
inline const QString LoginProperty = QStringLiteral("OVLogin");

}  // namespace nivlo::HostNames
