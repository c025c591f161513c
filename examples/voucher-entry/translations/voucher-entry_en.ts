<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>voucherentry::VoucherWindow</name>
    <message>
        <source>记账凭证</source>
        <translation>Voucher</translation>
    </message>
    <message>
        <source>摘要</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>会计科目</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>借方金额</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>贷方金额</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>不参与汇总</source>
        <translation>Not summarised</translation>
    </message>
    <message>
        <source>本程序自己的选用记录服务收到的调用</source>
        <translation>Calls to this program&apos;s own pick history service</translation>
    </message>
</context>
</TS>
