#include "app/ImportCommand.h"

#include "app/ExitCodes.h"
#include "app/OutputText.h"
#include "nivlo/automation/Error.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/CsvReader.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/interchange/XlsxReader.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/os/ComputerName.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace nivlo::app {

using namespace ledger::interchange;

namespace {

// Files of more rows show how far the writing has come.
constexpr std::size_t kProgressRows = 5000;

struct ImportRequest
{
    QString file;
    bool dryRun = false;
    bool replace = false;
    std::optional<TextEncoding> encoding;  // none: detected
};

int usageError(const QString &reason)
{
    QTextStream(stderr)
        << "nivlo import: " << reason << "\n"
        << "usage: nivlo import FILE [--dry-run] [--replace] [--encoding utf-8|gb18030]\n";
    return ExitCode::kUsageError;
}

void printSummary(const ImportSummary &summary)
{
    QTextStream out(stdout);
    out << QCoreApplication::translate("ledger", "新建类别:%1").arg(summary.groupsCreated) << "\n"
        << QCoreApplication::translate("ledger", "新增摘要:%1").arg(summary.added) << "\n"
        << QCoreApplication::translate("ledger", "修改摘要:%1").arg(summary.changed) << "\n"
        << QCoreApplication::translate("ledger", "删除摘要:%1").arg(summary.deleted) << "\n"
        << QCoreApplication::translate("ledger", "未变摘要:%1").arg(summary.unchanged) << "\n"
        << QCoreApplication::translate("ledger", "删除类别:%1").arg(summary.groupsDeleted) << "\n";
}

// Every problem by line, then how many lines have one.
void printProblems(std::vector<RowProblem> problems)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const RowProblem &a, const RowProblem &b) { return a.line < b.line; });
    QTextStream err(stderr);
    qsizetype lines = 0;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        // A message may quote the file, whose text is not checked yet.
        err << outputLine(QCoreApplication::translate("ledger", "第%1行:%2")
                              .arg(problems[i].line)
                              .arg(problems[i].message))
            << "\n";
        lines += i == 0 || problems[i - 1].line != problems[i].line;
    }
    err << QCoreApplication::translate("ledger", "文件中有%1行不能导入,摘要库没有改变").arg(lines)
        << "\n";
}

// XLSX is a ZIP archive; anything else is read as CSV.
Sheet readSheet(const QByteArray &bytes, const ImportRequest &request)
{
    if (bytes.startsWith("PK\x03\x04"))
        return readXlsx(request.file);
    return readCsv(bytes, request.encoding.value_or(detectEncoding(bytes)));
}

// Ends the claim however the import ends.
class ClaimGuard
{
public:
    ClaimGuard(ledger::tasks::LoginObject &login, qint32 handle) : m_login(login), m_handle(handle)
    {}
    ~ClaimGuard()
    {
        try {
            m_login.commit(m_handle);
        } catch (const automation::Error &error) {
            // The login commits what it still holds when it ends.
            qWarning("The claim of the import could not be ended: %s", error.what());
        }
    }
    ClaimGuard(const ClaimGuard &) = delete;
    ClaimGuard &operator=(const ClaimGuard &) = delete;

private:
    ledger::tasks::LoginObject &m_login;
    qint32 m_handle;
};

int write(ledger::HostLogin &login, const LibraryRows &rows, const ImportRequest &request)
{
    ledger::tasks::LoginObject &loginObject = *login.loginObject();
    const ledger::storage::StoragePtr &library = login.library();
    const ledger::storage::SystemProfile profile = library->systemProfile();
    // The claim of adding explanations keeps every other user's saves out.
    const QString &function = ledger::tasks::TaskFunction::kAddExplanation;
    const qint32 handle =
        loginObject.claim(function, os::computerName().value_or(QStringLiteral("NoName")),
                          profile.year, profile.period);
    const ClaimGuard guard(loginObject, handle);
    const std::optional<ledger::storage::ClaimFence> fence = loginObject.fenceFor(function);
    if (handle <= 0 || !fence) {
        QTextStream(stderr) << "nivlo: "
                            << QCoreApplication::translate(
                                   "ledger", "当前使用的功能与其他用户有冲突,目前无法使用!")
                            << "\n";
        return ExitCode::kWriteRefused;
    }
    ImportSummary summary;
    const auto planner = [&](const ledger::storage::LibraryContent &content) {
        ImportPlan plan = planImport(rows.rows, content, request.replace);
        summary = plan.summary;
        return std::move(plan.changes);
    };
    ledger::storage::ChangeProgress progress;
    if (rows.rows.size() > kProgressRows)
        progress =
            [](std::size_t written, std::size_t total) {
                QTextStream(stderr)
                    << '\r'
                    << QCoreApplication::translate("ledger", "已写入 %1/%2").arg(written).arg(total)
                    << (written == total ? "\n" : "");
            };
    const qint64 batch = library->rewrite(*fence, planner, progress, loginObject.author());
    printSummary(summary);
    if (batch > 0)
        QTextStream(stdout) << QCoreApplication::translate(
                                   "ledger", "历史批次：%1（撤销这次导入：nivlo restore --import %1）")
                                   .arg(batch)
                            << "\n";
    return ExitCode::kDone;
}

}  // namespace

int runImport(ledger::HostLogin &login, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption replace(QStringLiteral("replace"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), QString(),
                                      QStringLiteral("ENCODING"));
    parser.addOptions({dryRun, replace, encoding});
    if (!parser.parse(QStringList{QStringLiteral("import")} + arguments))
        return usageError(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(QStringLiteral("one FILE is needed"));
    ImportRequest request{parser.positionalArguments().front(), parser.isSet(dryRun),
                          parser.isSet(replace), std::nullopt};
    if (parser.isSet(encoding)) {
        request.encoding = textEncodingNamed(parser.value(encoding));
        if (!request.encoding)
            return usageError(QStringLiteral("--encoding must be utf-8 or gb18030"));
    }

    QFile file(request.file);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr)
            << "nivlo: "
            << QCoreApplication::translate("ledger", "无法读取文件“%1”").arg(request.file) << "\n";
        return ExitCode::kUsageError;
    }
    const LibraryRows rows = rowsOfSheet(readSheet(file.readAll(), request));
    const ImportPlan plan = planImport(rows.rows, login.library()->content(), request.replace);
    std::vector<RowProblem> problems = rows.problems;
    problems.insert(problems.end(), plan.problems.begin(), plan.problems.end());
    if (request.dryRun) {
        QTextStream(stdout) << QCoreApplication::translate("ledger", "试导入,摘要库没有改变")
                            << "\n";
        printSummary(plan.summary);
    }
    if (!problems.empty()) {
        printProblems(std::move(problems));
        return ExitCode::kWriteRefused;
    }
    return request.dryRun ? ExitCode::kDone : write(login, rows, request);
}

}  // namespace nivlo::app
