<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>voucherentry::VoucherWindow</name>
    <message>
        <source>记账凭证</source>
        <translation>記賬憑證</translation>
    </message>
    <message>
        <source>摘要</source>
        <translation>摘要</translation>
    </message>
    <message>
        <source>会计科目</source>
        <translation>會計科目</translation>
    </message>
    <message>
        <source>借方金额</source>
        <translation>借方金額</translation>
    </message>
    <message>
        <source>贷方金额</source>
        <translation>貸方金額</translation>
    </message>
    <message>
        <source>不参与汇总</source>
        <translation>不參與匯總</translation>
    </message>
    <message>
        <source>本程序自己的选用记录服务收到的调用</source>
        <translation>本程式自己的選用記錄服務收到的呼叫</translation>
    </message>
</context>
</TS>
