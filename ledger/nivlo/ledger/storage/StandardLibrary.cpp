#include "nivlo/ledger/storage/StandardLibrary.h"

#include <QDate>

namespace nivlo::ledger::storage {

const std::vector<StandardGroup> &standardLibrary()
{
    static const std::vector<StandardGroup> kLibrary = {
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
    return kLibrary;
}

void fillStandardLibrary(
    const std::function<qint64(const QString &name)> &addGroup,
    const std::function<void(const StandardGroup::Entry &entry, qint64 groupId)> &addExplanation)
{
    for (const StandardGroup &group : standardLibrary()) {
        const qint64 groupId = addGroup(group.name);
        for (const StandardGroup::Entry &entry : group.entries)
            addExplanation(entry, groupId);
    }
}

SystemProfile startingProfile()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month()};
}

}  // namespace nivlo::ledger::storage
