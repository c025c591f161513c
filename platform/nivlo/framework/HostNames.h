// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

// The registered names under which the component creates the host's
// components, and the shared properties it reads. The host registers its
// classes under the same names; docs/embedding.md gives every member the
// component calls on each, which are required and when each is created.
namespace nivlo::framework::HostNames {

inline const QString kExpInfo = QStringLiteral("RUDEVUvovavuDov.VoucherExpInfo");
inline const QString kExpGroupInfo = QStringLiteral("RUDEVUvovavuDov.VoucherExpGroupInfo");
inline const QString kExpUpdate = QStringLiteral("RUDEVUvovavuDov.VoucherExpUpdate");
inline const QString kExpGroupUpdate = QStringLiteral("RUDEVUvovavuDov.VoucherExpGroupUpdate");
// Each user's pick history; a host may offer none, and searching works without it.
inline const QString kExpPicks = QStringLiteral("RUDEVUvovavuDov.VoucherExpPicks");

inline const QString kShareProps = QStringLiteral("PropsMgr.ShareProps");
inline const QString kLangInfo = QStringLiteral("Q7LangInfo.LangInfo");
inline const QString kResLoader = QStringLiteral("Q7RESLOADER.Loader");
inline const QString kFontLoader = QStringLiteral("FrmRes.FrmResLoader");
inline const QString kHelpTool = QStringLiteral("Q7CHMResTool.ClsCHMHelp");
inline const QString kGLData = QStringLiteral("ROROREdid.GLData");
inline const QString kNotation = QStringLiteral("OVNotation.Notation");
inline const QString kExpView = QStringLiteral("Nivlo.ExpView");
inline const QString kExplanationCompleter = QStringLiteral("Nivlo.ExplanationCompleter");

// Shared properties, published per process in the property store.
inline const QString kPropsStringProperty = QStringLiteral("PropsString");
inline const QString kLoginProperty = QStringLiteral("OVLogin");

}  // namespace nivlo::framework::HostNames
