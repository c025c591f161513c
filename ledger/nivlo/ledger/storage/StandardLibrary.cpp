// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/StandardLibrary.h"

#include <QDate>

namespace nivlo::ledger::storage {

namespace {

// The same explanations, by the same codes, as a bookkeeper writes them in
// each language: the traditional Chinese ones in Taiwan's terms (帳款,
// 估列, 勞健保, 營業稅), the English ones in the words of an English ledger.
const std::vector<StandardGroup> &simplifiedChinese()
{
    // Seven groups hold fifty explanations, and the other two tables have the same shape. The
    // first digit of a code is the position of its group, counted from 1: 309 is the ninth entry
    // of the third group. A new entry belongs in all three tables under the same code, or
    // libraries started in different languages would differ in more than wording. Codes must stay
    // distinct within a table, since a duplicate code is an error in a library (see
    // Storage::raiseDuplicateCode).
    static const std::vector<StandardGroup> kSimplifiedChinese = {
        {QStringLiteral("收款类"),
         {
             {QStringLiteral("101"), QStringLiteral("收到货款")},
             {QStringLiteral("102"), QStringLiteral("收到预收货款")},
             {QStringLiteral("103"), QStringLiteral("收回应收账款")},
             {QStringLiteral("104"), QStringLiteral("收到投资款")},
             {QStringLiteral("105"), QStringLiteral("收到银行借款")},
             {QStringLiteral("106"), QStringLiteral("收到存款利息")},
             {QStringLiteral("107"), QStringLiteral("收回押金")},
         }},
        {QStringLiteral("付款类"),
         {
             {QStringLiteral("201"), QStringLiteral("支付货款")},
             {QStringLiteral("202"), QStringLiteral("预付货款")},
             {QStringLiteral("203"), QStringLiteral("偿还应付账款")},
             {QStringLiteral("204"), QStringLiteral("偿还银行借款")},
             {QStringLiteral("205"), QStringLiteral("支付借款利息")},
             {QStringLiteral("206"), QStringLiteral("支付押金")},
             {QStringLiteral("207"), QStringLiteral("支付银行手续费")},
         }},
        {QStringLiteral("费用报销类"),
         {
             {QStringLiteral("301"), QStringLiteral("报销差旅费")},
             {QStringLiteral("302"), QStringLiteral("报销办公费")},
             {QStringLiteral("303"), QStringLiteral("报销业务招待费")},
             {QStringLiteral("304"), QStringLiteral("报销交通费")},
             {QStringLiteral("305"), QStringLiteral("报销通讯费")},
             {QStringLiteral("306"), QStringLiteral("报销会议费")},
             {QStringLiteral("307"), QStringLiteral("报销培训费")},
             {QStringLiteral("308"), QStringLiteral("支付水电费")},
             {QStringLiteral("309"), QStringLiteral("支付房租")},
         }},
        {QStringLiteral("工资类"),
         {
             {QStringLiteral("401"), QStringLiteral("计提本月工资")},
             {QStringLiteral("402"), QStringLiteral("发放本月工资")},
             {QStringLiteral("403"), QStringLiteral("计提社会保险费")},
             {QStringLiteral("404"), QStringLiteral("缴纳社会保险费")},
             {QStringLiteral("405"), QStringLiteral("计提住房公积金")},
             {QStringLiteral("406"), QStringLiteral("缴纳住房公积金")},
             {QStringLiteral("407"), QStringLiteral("代扣个人所得税")},
         }},
        {QStringLiteral("税费类"),
         {
             {QStringLiteral("501"), QStringLiteral("计提增值税")},
             {QStringLiteral("502"), QStringLiteral("缴纳增值税")},
             {QStringLiteral("503"), QStringLiteral("计提城市维护建设税及教育费附加")},
             {QStringLiteral("504"), QStringLiteral("缴纳城市维护建设税及教育费附加")},
             {QStringLiteral("505"), QStringLiteral("计提企业所得税")},
             {QStringLiteral("506"), QStringLiteral("缴纳企业所得税")},
             {QStringLiteral("507"), QStringLiteral("缴纳印花税")},
         }},
        {QStringLiteral("转账类"),
         {
             {QStringLiteral("601"), QStringLiteral("结转本期损益")},
             {QStringLiteral("602"), QStringLiteral("结转销售成本")},
             {QStringLiteral("603"), QStringLiteral("计提固定资产折旧")},
             {QStringLiteral("604"), QStringLiteral("摊销无形资产")},
             {QStringLiteral("605"), QStringLiteral("结转制造费用")},
             {QStringLiteral("606"), QStringLiteral("结转本年利润")},
             {QStringLiteral("607"), QStringLiteral("提取盈余公积")},
         }},
        {QStringLiteral("采购类"),
         {
             {QStringLiteral("701"), QStringLiteral("采购原材料")},
             {QStringLiteral("702"), QStringLiteral("采购商品入库")},
             {QStringLiteral("703"), QStringLiteral("购入固定资产")},
             {QStringLiteral("704"), QStringLiteral("购买办公用品")},
             {QStringLiteral("705"), QStringLiteral("支付采购运杂费")},
             {QStringLiteral("706"), QStringLiteral("确认进项税额")},
         }},
    };
    // The table is built at the first call and kept until the program ends, so callers may hold
    // the reference. Initialisation of a local static is thread-safe in C++, and the vector is
    // const afterwards, so several threads may read it at once.
    return kSimplifiedChinese;
}


// Not a conversion of the simplified table character by character. Where practice differs, the
// code stays and the subject changes: 405 and 406 are the labour pension here and the housing fund
// there, and 503 and 504 are house and land value tax in place of the urban maintenance tax and
// education surcharge. A change to one table therefore has to be thought through again for the
// other, not copied over.
const std::vector<StandardGroup> &traditionalChinese()
{
    // Each inner pair is a code and its text, in the order of the members of StandardGroup::Entry.
    // Both are strings, so an exchanged pair would still compile.
    static const std::vector<StandardGroup> kTraditionalChinese = {
        {QStringLiteral("收款類"),
         {
             {QStringLiteral("101"), QStringLiteral("收到貨款")},
             {QStringLiteral("102"), QStringLiteral("收到預收貨款")},
             {QStringLiteral("103"), QStringLiteral("收回應收帳款")},
             {QStringLiteral("104"), QStringLiteral("收到股東投資款")},
             {QStringLiteral("105"), QStringLiteral("收到銀行借款")},
             {QStringLiteral("106"), QStringLiteral("收到存款利息")},
             {QStringLiteral("107"), QStringLiteral("收回押金")},
         }},
        {QStringLiteral("付款類"),
         {
             {QStringLiteral("201"), QStringLiteral("支付貨款")},
             {QStringLiteral("202"), QStringLiteral("預付貨款")},
             {QStringLiteral("203"), QStringLiteral("支付應付帳款")},
             {QStringLiteral("204"), QStringLiteral("償還銀行借款")},
             {QStringLiteral("205"), QStringLiteral("支付借款利息")},
             {QStringLiteral("206"), QStringLiteral("支付押金")},
             {QStringLiteral("207"), QStringLiteral("支付銀行手續費")},
         }},
        {QStringLiteral("費用報支類"),
         {
             {QStringLiteral("301"), QStringLiteral("報支差旅費")},
             {QStringLiteral("302"), QStringLiteral("報支辦公費")},
             {QStringLiteral("303"), QStringLiteral("報支交際費")},
             {QStringLiteral("304"), QStringLiteral("報支交通費")},
             {QStringLiteral("305"), QStringLiteral("報支郵電費")},
             {QStringLiteral("306"), QStringLiteral("報支會議費")},
             {QStringLiteral("307"), QStringLiteral("報支訓練費")},
             {QStringLiteral("308"), QStringLiteral("支付水電瓦斯費")},
             {QStringLiteral("309"), QStringLiteral("支付租金")},
         }},
        {QStringLiteral("薪資類"),
         {
             {QStringLiteral("401"), QStringLiteral("估列本月薪資")},
             {QStringLiteral("402"), QStringLiteral("發放本月薪資")},
             {QStringLiteral("403"), QStringLiteral("估列勞健保費")},
             {QStringLiteral("404"), QStringLiteral("繳納勞健保費")},
             {QStringLiteral("405"), QStringLiteral("提撥勞工退休金")},
             {QStringLiteral("406"), QStringLiteral("繳納勞工退休金")},
             {QStringLiteral("407"), QStringLiteral("代扣薪資所得稅")},
         }},
        {QStringLiteral("稅捐類"),
         {
             {QStringLiteral("501"), QStringLiteral("估列應納營業稅")},
             {QStringLiteral("502"), QStringLiteral("繳納營業稅")},
             {QStringLiteral("503"), QStringLiteral("估列房屋稅及地價稅")},
             {QStringLiteral("504"), QStringLiteral("繳納房屋稅及地價稅")},
             {QStringLiteral("505"), QStringLiteral("估列營利事業所得稅")},
             {QStringLiteral("506"), QStringLiteral("繳納營利事業所得稅")},
             {QStringLiteral("507"), QStringLiteral("繳納印花稅")},
         }},
        {QStringLiteral("轉帳類"),
         {
             {QStringLiteral("601"), QStringLiteral("結轉本期損益")},
             {QStringLiteral("602"), QStringLiteral("結轉銷貨成本")},
             {QStringLiteral("603"), QStringLiteral("提列固定資產折舊")},
             {QStringLiteral("604"), QStringLiteral("攤銷無形資產")},
             {QStringLiteral("605"), QStringLiteral("結轉製造費用")},
             {QStringLiteral("606"), QStringLiteral("結轉本年度損益至累積盈虧")},
             {QStringLiteral("607"), QStringLiteral("提列法定盈餘公積")},
         }},
        {QStringLiteral("採購類"),
         {
             {QStringLiteral("701"), QStringLiteral("採購原料")},
             {QStringLiteral("702"), QStringLiteral("進貨入庫")},
             {QStringLiteral("703"), QStringLiteral("購置固定資產")},
             {QStringLiteral("704"), QStringLiteral("購買文具用品")},
             {QStringLiteral("705"), QStringLiteral("支付進貨運費")},
             {QStringLiteral("706"), QStringLiteral("認列進項稅額")},
         }},
    };
    // Returned by reference to spare each caller a copy of the groups and their vectors; as with
    // the other tables, the first call does the building, and a language that is not asked for is
    // not built.
    return kTraditionalChinese;
}

// Some entries are wider than their Chinese counterparts so that they suit more than one country:
// 405 and 406 speak of pension contributions, 503 and 504 of local taxes and surcharges.
const std::vector<StandardGroup> &english()
{
    // The English texts are the longest of the three tables, up to the 47 characters of 606.
    // Storage::fillStandardExplanations hands the entries to its insert functions without calling
    // checkExplanation, so a new entry has to keep those rules by itself: a code and a text that
    // are not blank, no line breaks or other control characters, and no more than kMaxCodeLength
    // and kMaxTextLength UTF-16 units.
    static const std::vector<StandardGroup> kEnglish = {
        {QStringLiteral("Receipts"),
         {
             {QStringLiteral("101"), QStringLiteral("Payment received for goods")},
             {QStringLiteral("102"), QStringLiteral("Advance received from customer")},
             {QStringLiteral("103"), QStringLiteral("Accounts receivable collected")},
             {QStringLiteral("104"), QStringLiteral("Capital contribution received")},
             {QStringLiteral("105"), QStringLiteral("Bank loan drawn down")},
             {QStringLiteral("106"), QStringLiteral("Bank interest received")},
             {QStringLiteral("107"), QStringLiteral("Deposit returned")},
         }},
        {QStringLiteral("Payments"),
         {
             {QStringLiteral("201"), QStringLiteral("Payment for goods")},
             {QStringLiteral("202"), QStringLiteral("Advance paid to supplier")},
             {QStringLiteral("203"), QStringLiteral("Accounts payable settled")},
             {QStringLiteral("204"), QStringLiteral("Bank loan repaid")},
             {QStringLiteral("205"), QStringLiteral("Loan interest paid")},
             {QStringLiteral("206"), QStringLiteral("Deposit paid")},
             {QStringLiteral("207"), QStringLiteral("Bank charges")},
         }},
        {QStringLiteral("Expense claims"),
         {
             {QStringLiteral("301"), QStringLiteral("Travel expenses reimbursed")},
             {QStringLiteral("302"), QStringLiteral("Office expenses reimbursed")},
             {QStringLiteral("303"), QStringLiteral("Entertainment expenses reimbursed")},
             {QStringLiteral("304"), QStringLiteral("Transport expenses reimbursed")},
             {QStringLiteral("305"), QStringLiteral("Phone and internet reimbursed")},
             {QStringLiteral("306"), QStringLiteral("Meeting expenses reimbursed")},
             {QStringLiteral("307"), QStringLiteral("Training expenses reimbursed")},
             {QStringLiteral("308"), QStringLiteral("Water and electricity paid")},
             {QStringLiteral("309"), QStringLiteral("Rent paid")},
         }},
        {QStringLiteral("Payroll"),
         {
             {QStringLiteral("401"), QStringLiteral("Salaries accrued for the month")},
             {QStringLiteral("402"), QStringLiteral("Salaries paid for the month")},
             {QStringLiteral("403"), QStringLiteral("Employer social insurance accrued")},
             {QStringLiteral("404"), QStringLiteral("Social insurance paid")},
             {QStringLiteral("405"), QStringLiteral("Employer pension contributions accrued")},
             {QStringLiteral("406"), QStringLiteral("Pension contributions paid")},
             {QStringLiteral("407"), QStringLiteral("Employee income tax withheld")},
         }},
        {QStringLiteral("Taxes"),
         {
             {QStringLiteral("501"), QStringLiteral("VAT payable for the period")},
             {QStringLiteral("502"), QStringLiteral("VAT paid")},
             {QStringLiteral("503"), QStringLiteral("Local taxes and surcharges accrued")},
             {QStringLiteral("504"), QStringLiteral("Local taxes and surcharges paid")},
             {QStringLiteral("505"), QStringLiteral("Corporate income tax accrued")},
             {QStringLiteral("506"), QStringLiteral("Corporate income tax paid")},
             {QStringLiteral("507"), QStringLiteral("Stamp duty paid")},
         }},
        {QStringLiteral("Period-end entries"),
         {
             {QStringLiteral("601"), QStringLiteral("Income and expense accounts closed")},
             {QStringLiteral("602"), QStringLiteral("Cost of sales transferred")},
             {QStringLiteral("603"), QStringLiteral("Depreciation of fixed assets")},
             {QStringLiteral("604"), QStringLiteral("Amortisation of intangible assets")},
             {QStringLiteral("605"), QStringLiteral("Manufacturing overheads allocated")},
             {QStringLiteral("606"), QStringLiteral("Profit for the year closed to retained earnings")},
             {QStringLiteral("607"), QStringLiteral("Transfer to statutory surplus reserve")},
         }},
        {QStringLiteral("Purchases"),
         {
             {QStringLiteral("701"), QStringLiteral("Raw materials purchased")},
             {QStringLiteral("702"), QStringLiteral("Goods received into stock")},
             {QStringLiteral("703"), QStringLiteral("Fixed asset purchased")},
             {QStringLiteral("704"), QStringLiteral("Office supplies purchased")},
             {QStringLiteral("705"), QStringLiteral("Freight on purchases paid")},
             {QStringLiteral("706"), QStringLiteral("Input VAT recognised")},
         }},
    };
    // The order of the groups and entries is part of the result too: fillStandardLibrary adds them
    // as they stand here.
    return kEnglish;
}

}  // namespace

// Picks one of the three tables and does not fail: an empty or unknown code still gives a full
// table. The result refers to a static table, so it does not depend on the lifetime of
// languageCode.
const std::vector<StandardGroup> &standardLibrary(const QString &languageCode)
{
    // The whole code is compared, without trimming and without matching a prefix: "cht" is found,
    // while "CHT " with a blank behind it falls through to the last return.
    if (languageCode.compare(QLatin1String("CHT"), Qt::CaseInsensitive) == 0)
        return traditionalChinese();
    // By the same comparison "en" gives the English table, but a locale name such as "en_US" does
    // not.
    if (languageCode.compare(QLatin1String("EN"), Qt::CaseInsensitive) == 0)
        return english();
    // "CHS" is not tested for by name; it arrives here like any other code. A table for a further
    // language needs its own test above this line.
    return simplifiedChinese();
}

// Both callbacks run during the call, one after the other, on the caller's thread. They do the
// storing, so this function knows neither statements nor transactions: an exception from either
// one ends the run at once, and undoing what was added until then is the caller's part. Both must
// be set, because calling an empty std::function throws.
void fillStandardLibrary(
    const QString &languageCode,
    const std::function<qint64(const QString &name)> &addGroup,
    const std::function<void(const StandardGroup::Entry &entry, qint64 groupId)> &addExplanation)
{
    // Nothing looks for groups or explanations that exist already, so a second run on the same
    // library would offer all of them again.
    for (const StandardGroup &group : standardLibrary(languageCode)) {
        // The group has to be added first, because its explanations need the id that comes back.
        // For the first group, addGroup runs once and addExplanation then runs seven times with
        // that id, before the second group is touched.
        const qint64 groupId = addGroup(group.name);
        // The entry passed on lies in the static table, so a reference to it stays valid after the
        // callback returns.
        for (const StandardGroup::Entry &entry : group.entries)
            addExplanation(entry, groupId);
    }
}

// The year and month come from the clock and time zone of the machine this runs on, not from a
// database server.
SystemProfile startingProfile()
{
    // The date is read once and both values come from it. Two readings around midnight on 31
    // December could pair the old year with January.
    const QDate today = QDate::currentDate();
    // Months count from 1, as QDate gives them: a library started in March 2024 gets 2024 and 3.
    return {today.year(), today.month()};
}

}  // namespace nivlo::ledger::storage
