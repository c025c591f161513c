// SPDX-License-Identifier: Apache-2.0
#include "OwnHost.h"

#include "nivlo/automation/Error.h"
#include "nivlo/automation/MemberTable.h"
#include "nivlo/automation/NameMatch.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/framework/Recordset.h"
#include "nivlo/ui/WidgetObject.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>

namespace ownhost {

namespace {

using nivlo::automation::Args;
using nivlo::automation::MemberTable;
using nivlo::automation::ObjectPtr;
using nivlo::automation::Variant;
using nivlo::framework::RecordFields;
using nivlo::framework::RecordFieldsPtr;
using nivlo::framework::RecordList;
namespace HostNames = nivlo::framework::HostNames;

// Plays the host for the component: a set of automation objects, most of them sharing one Session
// with its library, user, language and log. OwnHost registers a factory under each name; a call on
// the object made is looked up in its MemberTable and lands in a lambda, which reads its arguments
// by position and works on the session. Explanations are written only after a claim made through
// LoginObject's taskexec. LogPresenter sends reported errors and messages to the same log that the
// services write to.
const QString kAddExplanation = QStringLiteral("Gl0704");
// Needed for deleting an explanation as well as for changing one.
const QString kChangeExplanation = QStringLiteral("Gl0705");
// The one operation that taskexec accepts in its fourth argument.
constexpr qint32 kClaimOperation = 3;

// A service of the session: its members log each call and run as that member,
// so that whatever one raises carries the member as its source.
template<class T>
class SessionService : public nivlo::automation::Dispatchable<T>
{
public:
    // Shares ownership, so a service that is still held somewhere keeps the Session alive.
    explicit SessionService(std::shared_ptr<Session> session) : m_session(std::move(session)) {}

protected:
    template<class Work>
    Variant member(const QString &name, Work &&work)
    {
        // Logged before the work starts, so a call that fails leaves its line too, ahead of any
        // line about the error.
        m_session->log->add(name);
        return nivlo::automation::asMember(name, std::forward<Work>(work));
    }
    Session &session() { return *m_session; }
    MemoryLibrary &library() { return *m_session->library; }

    // Data is written only under a claim of the login, as the component
    // makes every save and delete of an explanation.
    void requireClaim(const QString &function)
    {
        // Only the function is compared, not the handle, because claims() gives no logins.
        // MemoryLibrary::claim sees to it that all open claims belong to one login at a time.
        for (const auto &[handle, claimed] : library().claims()) {
            if (claimed == function)
                return;
        }
        throw nivlo::automation::Error(OwnError::kNotAClaim, QString(),
                                       QStringLiteral("%1 is not claimed.").arg(function));
    }

    std::shared_ptr<Session> m_session;
};

// The version the caller saw: a record's FVersion, where it carries one.
std::optional<qint32> seenVersion(const RecordFields &record)
{
    // A record without the field means that no version check takes place, which differs from a
    // version of 0: stored versions start at 1, so 0 would be refused as changed.
    if (!record.contains(QStringLiteral("FVersion")))
        return std::nullopt;
    return record.Value(QStringLiteral("FVersion")).toInt32();
}

// Serves the Delete members, whose row is an optional third argument. Called with two arguments
// and index 2, it finds a size of 2, returns nothing, and the delete goes ahead without comparing
// versions.
std::optional<qint32> seenVersionOfRow(const Args &args, std::size_t index)
{
    if (args.size() <= index)
        return std::nullopt;
    return seenVersion(*args[index].value().toObjectOf<RecordFields>());
}

// The login object published as "OVLogin": the task control.
class LoginObject : public SessionService<LoginObject>
{
public:
    using SessionService::SessionService;

    // The table is a static local, built at the first call and shared by all objects of the class.
    // Its lambdas capture nothing and get the object as self, so they hold no state of their own.
    // The two numbers after a method's name are the fewest and the most arguments it takes. The
    // other classes here build their tables in the same way.
    static const MemberTable<LoginObject> &members()
    {
        static const auto table =
            MemberTable<LoginObject>()
                .method(QStringLiteral("taskexec"), 6, 7,
                        [](LoginObject &self, Args &args) {
                            return self.member(QStringLiteral("taskexec"), [&] {
                                // Checked before the library is touched, so another operation
                                // raises an error and creates no claim.
                                if (args[3].value().toInt32() != kClaimOperation)
                                    throw nivlo::automation::Error(
                                        OwnError::kNotAClaim, QString(),
                                        QStringLiteral("Only claims are supported."));
                                // The second argument names the function to claim, and the login
                                // is the session's user. A conflict is no error here: the caller
                                // gets 0 and has to test for it.
                                return Variant(self.library().claim(args[1].value().toString(),
                                                                    self.session().user));
                            });
                        })
                .method(QStringLiteral("CommitTask"), 1, 1, [](LoginObject &self, Args &args) {
                    return self.member(QStringLiteral("CommitTask"), [&] {
                        // An unknown or already committed handle gives false instead of an error.
                        return Variant(self.library().commit(args[0].value().toInt32()));
                    });
                });
        return table;
    }
};

// "PropsMgr.ShareProps": the property string and the login object.
class PropertyStore : public SessionService<PropertyStore>
{
public:
    // The login object is passed in and not created here, so all stores made by the host hand out
    // the same one.
    PropertyStore(std::shared_ptr<Session> session, ObjectPtr login)
        : SessionService(std::move(session)), m_login(std::move(login))
    {}

    static const MemberTable<PropertyStore> &members()
    {
        static const auto table = MemberTable<PropertyStore>().method(
            QStringLiteral("GetProperty"), 2, 2, [](PropertyStore &self, Args &args) {
                // The property is named by the second argument; the first is not read. This member
                // does not go through member(), so reading a property leaves no line in the log.
                const QString name = args[1].value().toString();
                // For the user anna and the language en this gives "User=anna;Language=en".
                if (nivlo::automation::sameName(name, HostNames::kPropsStringProperty))
                    return Variant(QStringLiteral("User=%1;Language=%2")
                                       .arg(self.session().user, self.session().language));
                if (nivlo::automation::sameName(name, HostNames::kLoginProperty))
                    return Variant(self.m_login);
                // An unknown name gives a default Variant and raises nothing.
                return Variant();
            });
        return table;
    }

private:
    ObjectPtr m_login;
};

// "ROROREdid.GLData": the ledger's current year and period.
class SystemProfile : public nivlo::automation::Dispatchable<SystemProfile>
{
public:
    // Has no session, as both answers come from today's date on this machine. Periods are calendar
    // months: a call in March 2031 gives the year 2031 and the period 3.
    static const MemberTable<SystemProfile> &members()
    {
        static const auto table =
            MemberTable<SystemProfile>()
                .method(
                    QStringLiteral("GLGetCurrentYear"), 0, 0,
                    [](SystemProfile &, Args &) { return Variant(QDate::currentDate().year()); })
                .method(QStringLiteral("GLGetCurrentPeriod"), 0, 0, [](SystemProfile &, Args &) {
                    return Variant(QDate::currentDate().month());
                });
        return table;
    }
};

// The ledger object: it leads to the SystemProfile and accepts a Refresh, which only leaves a line
// in the log because there is nothing here to read again.
class LedgerData : public SessionService<LedgerData>
{
public:
    using SessionService::SessionService;

    static const MemberTable<LedgerData> &members()
    {
        static const auto table =
            MemberTable<LedgerData>()
                .getter(QStringLiteral("SystemProfile"),
                        [](LedgerData &) { return Variant(std::make_shared<SystemProfile>()); })
                .method(QStringLiteral("Refresh"), 0, 0, [](LedgerData &self, Args &) {
                    return self.member(QStringLiteral("GLData.Refresh"), [] { return Variant(); });
                });
        return table;
    }
};

// "RUDEVUvovavuDov.VoucherExpInfo": the explanations as a recordset, by
// group and code, the only order the component asks for.
class ExplanationList : public SessionService<ExplanationList>
{
public:
    using SessionService::SessionService;

    static const MemberTable<ExplanationList> &members()
    {
        static const auto table = MemberTable<ExplanationList>().method(
            QStringLiteral("GetList"), 1, 3, [](ExplanationList &self, Args &args) {
                return self.member(QStringLiteral("VoucherExpInfo.GetList"),
                                   [&] { return self.list(args); });
            });
        return table;
    }

private:
    // Builds the recordset for GetList. Filter and order are optional arguments, hence argAt
    // instead of a plain index. Anything this host cannot honour is refused, so a caller does not
    // mistake the whole library for a filtered or differently sorted result.
    Variant list(const Args &args)
    {
        const Variant &filter = nivlo::automation::argAt(args, 1);
        const QString order = nivlo::automation::argAt(args, 2).isMissing()
                                  ? QString()
                                  : nivlo::automation::argAt(args, 2).toString();
        // Passes when the filter is missing or blank and the order is blank or names exactly these
        // two fields. An order of "FNumber" alone is refused, and so is a filter such as
        // "FGroupID=2".
        if (!(filter.isMissing() || filter.toString().isEmpty()) ||
            !(order.isEmpty() || nivlo::automation::sameName(order, u"FGroupID,FNumber")))
            throw nivlo::automation::Error(
                nivlo::automation::ErrorCode::InvalidProcedureCall, QString(),
                QStringLiteral("Only the whole library by group and code can be listed."));
        // The column order here is what the values in addRow below follow by position, so a column
        // added or moved must be changed in both places.
        auto rows = std::make_shared<nivlo::framework::MemoryRecordset>(
            QStringList{QStringLiteral("FVoucherExpID"), QStringLiteral("FNumber"),
                        QStringLiteral("FExplanation"), QStringLiteral("FGroupID"),
                        QStringLiteral("FIsCollect"), QStringLiteral("FVersion")});
        // The rows are copies taken at this moment; later changes to the library do not show in a
        // recordset already handed out. The collect flag goes out as 1 or 0.
        for (const Explanation &e : library().explanationsInOrder())
            rows->addRow({e.id, e.code, e.text, e.groupId, qint16(e.collect ? 1 : 0), e.version});
        return Variant(rows);
    }
};

// "RUDEVUvovavuDov.VoucherExpGroupInfo": the groups by id.
class GroupList : public SessionService<GroupList>
{
public:
    using SessionService::SessionService;

    static const MemberTable<GroupList> &members()
    {
        static const auto table = MemberTable<GroupList>().method(
            QStringLiteral("GetList"), 1, 1, [](GroupList &self, Args &) {
                return self.member(QStringLiteral("VoucherExpGroupInfo.GetList"), [&] {
                    auto list = std::make_shared<RecordList>();
                    // The map runs by ascending id, and ids only grow, so the groups come in the
                    // order in which they were added. An empty library gives an empty list.
                    for (const auto &[id, group] : self.library().groups()) {
                        auto row = std::make_shared<RecordFields>();
                        row->SetValue(QStringLiteral("FGroupID"), group.id);
                        row->SetValue(QStringLiteral("FName"), group.name);
                        // Sent along so that a caller can hand it back with an update or delete,
                        // where seenVersion picks it up.
                        row->SetValue(QStringLiteral("FVersion"), group.version);
                        list->append(std::move(row));
                    }
                    return Variant(std::move(list));
                });
            });
        return table;
    }
};

// Reads the four fields a user can edit. The id stays 0 and the version 1: Create gets both from
// the library, while Update sets the id itself and passes the version seen separately. With an id
// of 0, checkExplanation compares the code with every stored explanation, as real ids start at 1.
Explanation explanationFrom(const RecordFields &record)
{
    Explanation explanation;
    explanation.code = record.Value(QStringLiteral("FNumber")).toString();
    explanation.text = record.Value(QStringLiteral("FExplanation")).toString();
    explanation.groupId = record.Value(QStringLiteral("FGroupID")).toInt32();
    explanation.collect = record.Value(QStringLiteral("FIsCollect")).toBool();
    return explanation;
}

// "RUDEVUvovavuDov.VoucherExpUpdate": saves and deletes of explanations.
class ExplanationUpdate : public SessionService<ExplanationUpdate>
{
public:
    using SessionService::SessionService;

    static const MemberTable<ExplanationUpdate> &members()
    {
        using Self = ExplanationUpdate;
        static const auto table =
            MemberTable<Self>()
                .method(
                    QStringLiteral("Create"), 2, 2,
                    [](Self &self, Args &args) {
                        return self.member(QStringLiteral("VoucherExpUpdate.Create"), [&] {
                            // The claim is checked before the record is even read, so a call
                            // without one changes nothing.
                            self.requireClaim(kAddExplanation);
                            const auto record = args[1].value().toObjectOf<RecordFields>();
                            // The result is the id that the library has just given out, which the
                            // caller needs for later updates.
                            return Variant(self.library().addExplanation(explanationFrom(*record)));
                        });
                    })
                .method(QStringLiteral("Update"), 3, 3,
                        [](Self &self, Args &args) {
                            return self.member(QStringLiteral("VoucherExpUpdate.Update"), [&] {
                                self.requireClaim(kChangeExplanation);
                                const auto record = args[2].value().toObjectOf<RecordFields>();
                                Explanation explanation = explanationFrom(*record);
                                // The id comes from the second argument; one inside the record
                                // would not be looked at.
                                explanation.id = args[1].value().toInt32();
                                // If the record carries no FVersion, the stored explanation is
                                // replaced whatever its version.
                                self.library().changeExplanation(explanation, seenVersion(*record));
                                // Writes the id back into the caller's argument in addition to
                                // returning it. A refused change throws before this line, so the
                                // argument is then left as it was.
                                args[1].assign(explanation.id);
                                return Variant(explanation.id);
                            });
                        })
                .method(QStringLiteral("Delete"), 2, 3, [](Self &self, Args &args) {
                    return self.member(QStringLiteral("VoucherExpUpdate.Delete"), [&] {
                        // There is no separate function for deleting: the claim for changes covers
                        // it.
                        self.requireClaim(kChangeExplanation);
                        self.library().removeExplanation(args[1].value().toInt32(),
                                                         seenVersionOfRow(args, 2));
                        return Variant();
                    });
                });
        return table;
    }
};

// "RUDEVUvovavuDov.VoucherExpGroupUpdate": saves and deletes of groups.
class GroupUpdate : public SessionService<GroupUpdate>
{
public:
    using SessionService::SessionService;

    // Group changes ask for no claim, unlike those of explanations. The rules on names, versions
    // and groups in use are kept by MemoryLibrary, whose errors pass through member() to the
    // caller.
    static const MemberTable<GroupUpdate> &members()
    {
        using Self = GroupUpdate;
        static const auto table =
            MemberTable<Self>()
                .method(QStringLiteral("Create"), 2, 2,
                        [](Self &self, Args &args) {
                            return self.member(QStringLiteral("VoucherExpGroupUpdate.Create"), [&] {
                                const auto record = args[1].value().toObjectOf<RecordFields>();
                                // Only the name is taken from the record. The library trims it,
                                // refuses a blank one and returns the new id.
                                return Variant(self.library().addGroup(
                                    record->Value(QStringLiteral("FName")).toString()));
                            });
                        })
                .method(QStringLiteral("Update"), 3, 3,
                        [](Self &self, Args &args) {
                            return self.member(QStringLiteral("VoucherExpGroupUpdate.Update"), [&] {
                                const auto record = args[2].value().toObjectOf<RecordFields>();
                                const qint32 id = args[1].value().toInt32();
                                // Both the id and the version seen have to match a stored group,
                                // where the record carries a version; otherwise the name stays as
                                // it was.
                                self.library().renameGroup(
                                    id, record->Value(QStringLiteral("FName")).toString(),
                                    seenVersion(*record));
                                args[1].assign(id);
                                return Variant(id);
                            });
                        })
                .method(QStringLiteral("Delete"), 2, 3, [](Self &self, Args &args) {
                    return self.member(QStringLiteral("VoucherExpGroupUpdate.Delete"), [&] {
                        // Refused while an explanation still belongs to the group, so a caller has
                        // to move or delete those first.
                        self.library().removeGroup(args[1].value().toInt32(),
                                                   seenVersionOfRow(args, 2));
                        return Variant();
                    });
                });
        return table;
    }
};

// "RUDEVUvovavuDov.VoucherExpPicks": the user's picks, which rank first in
// the component's search.
class PickHistory : public SessionService<PickHistory>
{
public:
    using SessionService::SessionService;

    static const MemberTable<PickHistory> &members()
    {
        static const auto table =
            MemberTable<PickHistory>()
                .method(
                    QStringLiteral("GetList"), 1, 1,
                    [](PickHistory &self, Args &) {
                        return self.member(QStringLiteral("VoucherExpPicks.GetList"), [&] {
                            auto list = std::make_shared<RecordList>();
                            // Already sorted with the latest pick first, and the list keeps that
                            // order. The user is the session's; the argument passed to GetList is
                            // not read.
                            for (const Pick &pick : self.library().picksOf(self.session().user)) {
                                auto row = std::make_shared<RecordFields>();
                                row->SetValue(QStringLiteral("FVoucherExpID"), pick.explanationId);
                                row->SetValue(QStringLiteral("FPickCount"), pick.count);
                                // A double holds whole numbers exactly up to 2^53, far above
                                // today's milliseconds since 1970, so no two stamps fall together.
                                row->SetValue(QStringLiteral("FLastPicked"),
                                              double(pick.lastPickedMSecs));
                                list->append(std::move(row));
                            }
                            return Variant(std::move(list));
                        });
                    })
                .method(QStringLiteral("Record"), 2, 2, [](PickHistory &self, Args &args) {
                    // Read outside member(), because the id is part of the name that is logged, as
                    // in "VoucherExpPicks.Record 12".
                    const qint32 id = args[1].value().toInt32();
                    return self.member(QStringLiteral("VoucherExpPicks.Record %1").arg(id), [&] {
                        // An explanation deleted in the meantime raises nothing here, as
                        // recordPick ignores an id it does not find.
                        self.library().recordPick(self.session().user, id);
                        return Variant();
                    });
                });
        return table;
    }
};

// "Q7LangInfo.LangInfo" and "Q7RESLOADER.Loader". This host has no
// catalogue of its own: every text is looked up and stays the component's
// simplified Chinese, as it does for a key a catalogue lacks.
class LanguageInfo : public SessionService<LanguageInfo>
{
public:
    using SessionService::SessionService;

    // A plain getter that does not go through member(), so asking for the language is not logged.
    static const MemberTable<LanguageInfo> &members()
    {
        static const auto table = MemberTable<LanguageInfo>().getter(
            QStringLiteral("CurrentLanguage"),
            [](LanguageInfo &self) { return Variant(self.session().language); });
        return table;
    }
};

class ResourceLoader : public nivlo::automation::Dispatchable<ResourceLoader>
{
public:
    // LoadString hands its argument back as text, whatever the two properties hold. Needing
    // neither the library nor the log, the class goes without a session.
    static const MemberTable<ResourceLoader> &members()
    {
        using Self = ResourceLoader;
        static const auto table =
            MemberTable<Self>()
                .property(
                    QStringLiteral("ResFileBaseName"),
                    [](Self &self) { return Variant(self.m_base); },
                    [](Self &self, const Variant &value) { self.m_base = value.toString(); })
                .property(
                    QStringLiteral("LanguageID"),
                    [](Self &self) { return Variant(self.m_language); },
                    [](Self &self, const Variant &value) { self.m_language = value.toString(); })
                .method(QStringLiteral("LoadString"), 1, 1,
                        [](Self &, Args &args) { return Variant(args[0].value().toString()); });
        return table;
    }

private:
    // Both values are kept just so that reading a property gives back what was put there.
    QString m_base;
    QString m_language;
};

// "FrmRes.FrmResLoader": the dialogs keep the application's font.
class FontLoader : public nivlo::automation::Dispatchable<FontLoader>
{
public:
    // SetFrmFont accepts its two arguments and does nothing, which leaves each dialog as it is.
    // GetQ7FontProps answers with a record.
    static const MemberTable<FontLoader> &members()
    {
        static const auto table =
            MemberTable<FontLoader>()
                .method(QStringLiteral("SetFrmFont"), 2, 2,
                        [](FontLoader &, Args &) { return Variant(); })
                .method(QStringLiteral("GetQ7FontProps"), 1, 1, [](FontLoader &, Args &) {
                    auto font = std::make_shared<RecordFields>();
                    // The dot is part of the field's name: this is one flat record, not a font
                    // object inside another. The family is read at each call, so a later change of
                    // the application's font is picked up.
                    font->SetValue(QStringLiteral("Font.Name"), QApplication::font().family());
                    font->SetValue(QStringLiteral("Font.Charset"), qint32(134));
                    return Variant(std::move(font));
                });
        return table;
    }
};

// "Q7CHMResTool.ClsCHMHelp" and "OVNotation.Notation": this host logs the
// help topic asked for and the listing handed to it.
class HelpTool : public SessionService<HelpTool>
{
public:
    using SessionService::SessionService;

    static const MemberTable<HelpTool> &members()
    {
        static const auto table = MemberTable<HelpTool>().method(
            QStringLiteral("ShowHELP"), 6, 6, [](HelpTool &self, Args &args) {
                // Written straight to the log instead of through member(), so that the line
                // carries the topic number: topic 12 gives "ShowHELP 12". The other five arguments
                // are required but not read.
                self.session().log->add(
                    QStringLiteral("ShowHELP %1").arg(args[0].value().toInt32()));
                return Variant();
            });
        return table;
    }
};

class Notation : public SessionService<Notation>
{
public:
    using SessionService::SessionService;

    // Works in two steps: the caller puts the listing into Text and then calls ShowDialog, which
    // logs a title and the listing's size. No dialog opens, and the text stays for a later call.
    static const MemberTable<Notation> &members()
    {
        static const auto table =
            MemberTable<Notation>()
                .property(
                    QStringLiteral("Text"), [](Notation &self) { return Variant(self.m_text); },
                    [](Notation &self, const Variant &text) { self.m_text = text.toString(); })
                .method(QStringLiteral("ShowDialog"), 1, 1, [](Notation &self, Args &args) {
                    // Lines are counted by their CR LF endings: a listing of "a", "b" and "c",
                    // each ended that way, counts as 3.
                    self.session().log->add(QStringLiteral("ShowDialog %1: %2 lines")
                                                .arg(args[0].value().toString())
                                                .arg(self.m_text.count(QStringLiteral("\r\n"))));
                    return Variant();
                });
        return table;
    }

private:
    QString m_text;
};

// Errors and messages that the component reports go to the log, where the
// client's window shows them.
class LogPresenter : public nivlo::framework::ErrorPresenter
{
public:
    // Holds the log alone and not the Session, which is all that reporting needs.
    explicit LogPresenter(std::shared_ptr<HostLog> log) : m_log(std::move(log)) {}

    void presentError(const nivlo::automation::Error &error) override
    {
        // Source and description go in with a single arg() call, so a "%1" that happens to stand
        // in the source is not taken for a placeholder and filled with the description.
        m_log->add(QStringLiteral("error %1 (%2): %3")
                       .arg(error.number())
                       .arg(error.source(), error.description()));
    }
    void presentMessage(const QString &message) override
    {
        m_log->add(QStringLiteral("message: %1").arg(message));
    }
    void textGotFocus(const Variant &textBox) override
    {
        // A widget that is not a QLineEdit makes the cast give null and is left alone. In a
        // QLineEdit the whole text is selected, so that typing replaces it.
        if (auto *edit =
                qobject_cast<QLineEdit *>(textBox.toObjectOf<nivlo::ui::WidgetObject>()->widget()))
            edit->selectAll();
    }

private:
    std::shared_ptr<HostLog> m_log;
};

}  // namespace

// The line is stored before the signal goes out, so a slot that reads lines() already finds it.
// ClientWindow relies on the pair: it copies the stored lines once and then adds each new one from
// the signal.
void HostLog::add(const QString &line)
{
    m_lines.append(line);
    Q_EMIT added(line);
}

// Publishes the services and then the presenter. The session must not be null, since its log is
// read here and the services use it without a check.
OwnHost::OwnHost(std::shared_ptr<Session> session) : m_session(std::move(session))
{
    // A local copy, so that each factory captures its own shared pointer to the session instead of
    // this host.
    const std::shared_ptr<Session> s = m_session;
    // Created once and captured by the factory below, while the stores themselves are made anew at
    // each run of it.
    const ObjectPtr login = std::make_shared<LoginObject>(s);
    add(HostNames::kShareProps, [s, login] { return std::make_shared<PropertyStore>(s, login); });
    add(HostNames::kGLData, [s] { return std::make_shared<LedgerData>(s); });
    add(HostNames::kExpInfo, [s] { return std::make_shared<ExplanationList>(s); });
    add(HostNames::kExpGroupInfo, [s] { return std::make_shared<GroupList>(s); });
    add(HostNames::kExpUpdate, [s] { return std::make_shared<ExplanationUpdate>(s); });
    add(HostNames::kExpGroupUpdate, [s] { return std::make_shared<GroupUpdate>(s); });
    add(HostNames::kExpPicks, [s] { return std::make_shared<PickHistory>(s); });
    add(HostNames::kLangInfo, [s] { return std::make_shared<LanguageInfo>(s); });
    add(HostNames::kResLoader, [] { return std::make_shared<ResourceLoader>(); });
    add(HostNames::kFontLoader, [] { return std::make_shared<FontLoader>(); });
    add(HostNames::kHelpTool, [s] { return std::make_shared<HelpTool>(s); });
    add(HostNames::kNotation, [s] { return std::make_shared<Notation>(s); });
    // Kept in a member because a ScopedPresenter held in a local variable would end with the
    // constructor, and errors would no longer reach the log.
    m_presenter =
        std::make_unique<nivlo::framework::ScopedPresenter>(std::make_shared<LogPresenter>(s->log));
}

// The registrations and the presenter are members, so they end together with the host; it has to
// outlive the component's use of these names.
OwnHost::~OwnHost() = default;

// The registration is stored in m_registrations to keep it alive beyond this call. Names are added
// one by one and none is taken back before the host ends.
void OwnHost::add(const QString &name, nivlo::automation::Registry::Factory factory)
{
    m_registrations.push_back(
        std::make_unique<nivlo::automation::ScopedRegistration>(name, std::move(factory)));
}

}  // namespace ownhost
