<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Nivlo</name>
    <message>
        <source>凭证摘要库</source>
        <translation>Voucher Explanation Library</translation>
    </message>
    <message>
        <source>摘要类别</source>
        <translation>Explanation Groups</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>类别：</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>代码：</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>不参与多栏账汇总</source>
        <translation>Not in the multi-column ledger summary</translation>
    </message>
    <message>
        <source>输入代码、摘要或拼音首字母查找</source>
        <translation>Find by code, text or pinyin initials</translation>
    </message>
    <message>
        <source>模糊拼音</source>
        <translation>Fuzzy pinyin</translation>
    </message>
    <message>
        <source>z 和 zh、c 和 ch、s 和 sh、n 和 l、f 和 h、an 和 ang、en 和 eng、in 和 ing 不加区分</source>
        <translation>z and zh, c and ch, s and sh, n and l, f and h, an and ang, en and eng, in and ing are not told apart</translation>
    </message>
    <message>
        <source>该摘要已不存在</source>
        <translation>This explanation no longer exists</translation>
    </message>
    <message>
        <source>当前数据已修改，是否保存?</source>
        <translation>The data has been changed. Save it?</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>凭证摘要库已经打开，不能再次打开!</source>
        <translation>The voucher explanation library is already open and cannot be opened again!</translation>
    </message>
    <message>
        <source>摘要名称：</source>
        <translation>Group name:</translation>
    </message>
    <message>
        <source>行编辑</source>
        <translation>Row Editing</translation>
    </message>
    <message>
        <source>工具条</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>第一条</source>
        <translation>First</translation>
    </message>
    <message>
        <source>第一条记录</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>上一条</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>上一条记录</source>
        <translation>Previous record</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>下一条记录</source>
        <translation>Next record</translation>
    </message>
    <message>
        <source>最后</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>最后一条记录</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>新增一行</source>
        <translation>Add Row</translation>
    </message>
    <message>
        <source>删除当前行</source>
        <translation>Delete Current Row</translation>
    </message>
    <message>
        <source>必需输入代码!</source>
        <translation>A code must be entered!</translation>
    </message>
    <message>
        <source>必需输入名称!</source>
        <translation>A text must be entered!</translation>
    </message>
    <message>
        <source>必需选择类别!</source>
        <translation>A group must be chosen!</translation>
    </message>
    <message>
        <source>当前使用的功能与其他用户有冲突,目前无法使用!</source>
        <translation>The function you are using conflicts with another user&#x27;s work and cannot be used at the moment!</translation>
    </message>
    <message>
        <source>Orvane提示</source>
        <translation>Orvane</translation>
    </message>
    <message>
        <source>凭证摘要</source>
        <translation>Voucher Explanations</translation>
    </message>
    <message>
        <source>凭证摘要库：编码 - 摘要</source>
        <translation>Voucher explanation library: code - explanation</translation>
    </message>
    <message>
        <source>摘要类别：</source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>摘要</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>宋体</source>
        <translation>SimSun</translation>
    </message>
    <message>
        <source>自定义;工具栏;命令;工具栏(&amp;A):;新建(&amp;N);重命名(&amp;R);删除(&amp;D);重新设置(&amp;S);类别(&amp;C):;命令(D):;描述;</source>
        <translation>Customize;Toolbars;Commands;Toolb&amp;ars:;&amp;New...;&amp;Rename...;&amp;Delete;Re&amp;set;&amp;Categories:;Comman&amp;ds:;Description;</translation>
    </message>
    <message>
        <source>关闭(&amp;E);新建工具栏;工具栏名称(&amp;N):;确定(&amp;O);取消(&amp;C);重命名工具栏;是否真要删除“%s”工具栏？;</source>
        <translation>Clos&amp;e;New Toolbar;Toolbar &amp;name:;&amp;OK;&amp;Cancel;Rename Toolbar;Do you really want to delete the toolbar &quot;%s&quot;?;</translation>
    </message>
    <message>
        <source>Orvane工资;该工具栏名已经存在，请输入其他名称。;</source>
        <translation>Orvane Payroll;A toolbar of that name already exists. Please enter another name.;</translation>
    </message>
    <message>
        <source>代码最多 40 个字符</source>
        <translation>A code has at most 40 characters</translation>
    </message>
    <message>
        <source>名称最多 80 个字符</source>
        <translation>The text has at most 80 characters</translation>
    </message>
    <message>
        <source>确定要删除当前数据吗?</source>
        <translation>Do you really want to delete the current record?</translation>
    </message>
</context>
<context>
    <name>ledger</name>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>打印...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>另存为PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>另存为PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>无法写入文件 %1。</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Orvane提示</source>
        <translation>Orvane</translation>
    </message>
    <message>
        <source>错误号：%1
来源：%2</source>
        <translation>Error number: %1
Source: %2</translation>
    </message>
    <message>
        <source>发生了错误 %1。</source>
        <translation>Error %1 occurred.</translation>
    </message>
    <message>
        <source>摘要（编号%1）已不存在，可能已被其他用户删除</source>
        <translation>Explanation (number %1) no longer exists; another user may have deleted it</translation>
    </message>
    <message>
        <source>代码“%1”已被摘要“%1 - %2”使用，请换一个代码</source>
        <translation>The code "%1" is already used by the explanation "%1 - %2"; choose another code</translation>
    </message>
    <message>
        <source>摘要代码不能为空</source>
        <translation>The explanation code must not be empty</translation>
    </message>
    <message>
        <source>摘要代码不能超过%1个字符</source>
        <translation>The explanation code must not be longer than %1 characters</translation>
    </message>
    <message>
        <source>摘要内容不能为空</source>
        <translation>The explanation text must not be empty</translation>
    </message>
    <message>
        <source>摘要内容不能超过%1个字符</source>
        <translation>The explanation text must not be longer than %1 characters</translation>
    </message>
    <message>
        <source>与摘要库服务器的连接已中断，操作没有完成，请重试</source>
        <translation>The connection to the server of the explanation library was lost; the operation was not completed. Please try again</translation>
    </message>
    <message>
        <source>摘要库正被其他用户的操作占用，等了%1秒仍未轮到，请稍后重试</source>
        <translation>The explanation library is busy with another user's operation; it was still busy after %1 s, so nothing was done. Please try again later</translation>
    </message>
    <message>
        <source>摘要库服务器%1秒内没有完成这项操作，操作没有完成，请稍后重试</source>
        <translation>The server of the explanation library did not complete the operation within %1 s; the operation was not completed. Please try again later</translation>
    </message>
    <message>
        <source>摘要库服务器%1秒内没有应答，连接已断开，操作没有完成，请重试</source>
        <translation>The server of the explanation library did not answer within %1 s; the connection was closed and the operation was not completed. Please try again</translation>
    </message>
    <message>
        <source>服务器%1秒内没有应答</source>
        <translation>the server did not answer within %1 s</translation>
    </message>
    <message>
        <source>任务（编号%1）已经结束，可能因连接中断、被管理员清除或被其他用户接管，操作没有完成，请重新操作</source>
        <translation>Task %1 has ended: its connection was lost, an administrator cleared it, or another user took it over. The operation was not completed; please do it again</translation>
    </message>
    <message>
        <source>与摘要库服务器的连接在提交时中断，无法确定刚才的操作是否已经完成，请刷新后查看</source>
        <translation>The connection to the server of the explanation library was lost while committing; whether the operation was completed cannot be told. Please refresh and check</translation>
    </message>
    <message>
        <source>摘要库的地址不是有效的数据库连接地址</source>
        <translation>The address of the explanation library is not a valid database connection address</translation>
    </message>
    <message>
        <source>摘要类别（编号%1）不存在</source>
        <translation>Explanation group (number %1) does not exist</translation>
    </message>
    <message>
        <source>摘要类别（编号%1）已不存在，可能已被其他用户删除</source>
        <translation>Explanation group (number %1) no longer exists; another user may have deleted it</translation>
    </message>
    <message>
        <source>这条摘要在您修改期间已被其他用户改为 %1 - %2，您的修改没有保存</source>
        <translation>Another user changed this explanation to %1 - %2 while you were editing it; your change was not saved</translation>
    </message>
    <message>
        <source>这个摘要类别在您修改期间已被其他用户改为“%1”，您的修改没有保存</source>
        <translation>Another user changed this explanation group to "%1" while you were editing it; your change was not saved</translation>
    </message>
    <message>
        <source>摘要类别不能为空</source>
        <translation>The explanation group must not be empty</translation>
    </message>
    <message>
        <source>无法创建摘要库所在的文件夹 %1</source>
        <translation>Cannot create the folder %1 for the explanation library</translation>
    </message>
    <message>
        <source>无法按“%1”排序摘要</source>
        <translation>Cannot sort explanations by "%1"</translation>
    </message>
    <message>
        <source>无法按“%1”筛选摘要</source>
        <translation>Cannot filter explanations by "%1"</translation>
    </message>
    <message>
        <source>摘要库的地址中不能含有密码，请把密码写在数据库客户端自己的配置中</source>
        <translation>The address of the explanation library must not contain a password; put the password in the database client's own configuration</translation>
    </message>
    <message>
        <source>类别“%1”下还有摘要，不能删除</source>
        <translation>The group "%1" still holds explanations and cannot be deleted</translation>
    </message>
    <message>
        <source>类别名称“%1”已经存在</source>
        <translation>The group name "%1" already exists</translation>
    </message>
    <message>
        <source>摘要代码含有无效的字符</source>
        <translation>The explanation code holds characters that are not valid</translation>
    </message>
    <message>
        <source>摘要内容含有无效的字符</source>
        <translation>The explanation text holds characters that are not valid</translation>
    </message>
    <message>
        <source>摘要代码不能含有换行符、制表符等控制字符</source>
        <translation>The explanation code must not hold line breaks, tabs or other control characters</translation>
    </message>
    <message>
        <source>摘要内容不能含有换行符、制表符等控制字符</source>
        <translation>The explanation text must not hold line breaks, tabs or other control characters</translation>
    </message>
    <message>
        <source>类别名称不能含有换行符、制表符等控制字符</source>
        <translation>The group name must not hold line breaks, tabs or other control characters</translation>
    </message>
    <message>
        <source>类别名称含有无效的字符</source>
        <translation>The group name holds characters that are not valid</translation>
    </message>
    <message>
        <source>类别名称不能为空</source>
        <translation>The group name must not be empty</translation>
    </message>
    <message>
        <source>不支持的任务操作代码 %1</source>
        <translation>Unsupported task operation code %1</translation>
    </message>
    <message>
        <source>任务 %1 已结束</source>
        <translation>Task %1 has been ended</translation>
    </message>
    <message>
        <source>功能</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>没有正在使用的任务</source>
        <translation>No tasks are in use</translation>
    </message>
    <message>
        <source>没有编号为 %1 的任务</source>
        <translation>There is no task number %1</translation>
    </message>
    <message>
        <source>用户名不能为空</source>
        <translation>The user name must not be empty</translation>
    </message>
    <message>
        <source>用户名不能含有制表符、换行符等控制字符</source>
        <translation>The user name must not contain control characters such as tabs or line breaks</translation>
    </message>
    <message>
        <source>计算机名不能含有制表符、换行符等控制字符</source>
        <translation>The computer name must not contain control characters such as tabs or line breaks</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message>
        <source>计算机</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>要新建摘要库，请运行：nivlo init %1</source>
        <translation>To create a library there, run: nivlo init %1</translation>
    </message>
    <message>
        <source>凭证摘要库</source>
        <translation>Voucher Explanation Library</translation>
    </message>
    <message>
        <source>详细信息：%1</source>
        <translation>Details: %1</translation>
    </message>
    <message>
        <source>没有找到摘要库 %1</source>
        <translation>There is no library at %1</translation>
    </message>
    <message>
        <source>请检查摘要库的位置是否正确</source>
        <translation>Check that the library's location is right</translation>
    </message>
    <message>
        <source>%1 不是摘要库</source>
        <translation>%1 is not an explanation library</translation>
    </message>
    <message>
        <source>请检查摘要库的位置是否正确；这个位置上的内容没有被改动</source>
        <translation>Check that the library's location is right; nothing there was changed</translation>
    </message>
    <message>
        <source>%1 已经存在，没有新建摘要库</source>
        <translation>%1 is already there: no library was created</translation>
    </message>
    <message>
        <source>请换一个位置，或者直接打开已有的摘要库</source>
        <translation>Choose another location, or open the library that is there</translation>
    </message>
    <message>
        <source>摘要库 %1 是只读的，不能保存修改</source>
        <translation>The library %1 is read-only: changes cannot be saved</translation>
    </message>
    <message>
        <source>如需修改，请让管理员给您这个摘要库的写入权限</source>
        <translation>To change it, ask an administrator for write access to the library</translation>
    </message>
    <message>
        <source>摘要库 %1 操作失败</source>
        <translation>The library %1 could not do what was asked</translation>
    </message>
    <message>
        <source>请稍后重试；如果问题一直存在，请联系管理员</source>
        <translation>Try again later; if it keeps failing, ask an administrator</translation>
    </message>
    <message>
        <source>请检查您是否有权限在其上一级文件夹中写入</source>
        <translation>Check that you may write in the folder above it</translation>
    </message>
    <message>
        <source>无法连接摘要库服务器 %1</source>
        <translation>The library's server %1 cannot be reached</translation>
    </message>
    <message>
        <source>请检查服务器的地址、数据库名称和网络，然后重试</source>
        <translation>Check the server's address, the database name and the network, then try again</translation>
    </message>
    <message>
        <source>连接的搜索路径（search_path）中没有存在的模式</source>
        <translation>the connection's search_path names no schema that exists</translation>
    </message>
    <message>
        <source>模式 %1 中没有摘要库</source>
        <translation>the schema %1 holds no library</translation>
    </message>
    <message>
        <source>无法打开摘要库 %1</source>
        <translation>The library %1 cannot be opened</translation>
    </message>
    <message>
        <source>请检查您是否有权限读取这个文件</source>
        <translation>Check that you may read the file</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>it is not an ordinary file</translation>
    </message>
    <message>
        <source>无法新建摘要库 %1</source>
        <translation>The library %1 cannot be created</translation>
    </message>
    <message>
        <source>请检查文件夹是否存在以及您是否有权限在其中写入</source>
        <translation>Check that the folder is there and that you may write in it</translation>
    </message>
    <message>
        <source>磁盘已满或超出了文件大小的限制，摘要库 %1 没有改动</source>
        <translation>The disk is full or the file size limit is reached: the library %1 was not changed</translation>
    </message>
    <message>
        <source>请腾出磁盘空间后重试</source>
        <translation>Free some disk space and try again</translation>
    </message>
    <message>
        <source>读写摘要库 %1 时出错，摘要库没有改动</source>
        <translation>Reading or writing the library %1 failed: the library was not changed</translation>
    </message>
    <message>
        <source>请检查磁盘或网络共享后重试</source>
        <translation>Check the disk or the network share and try again</translation>
    </message>
    <message>
        <source>摘要库 %1 正被其他程序占用</source>
        <translation>The library %1 is in use by another program</translation>
    </message>
    <message>
        <source>请稍后重试</source>
        <translation>Try again in a moment</translation>
    </message>
    <message>
        <source>摘要库文件 %1 已损坏</source>
        <translation>The library file %1 is damaged</translation>
    </message>
    <message>
        <source>请从备份恢复摘要库</source>
        <translation>Restore the library from a backup</translation>
    </message>
    <message>
        <source>摘要库 %1 在网络文件系统（%2）上，在那里 WAL 模式不安全，所以改用回滚日志；几台电脑共用一个摘要库时，建议改用 PostgreSQL 服务器</source>
        <translation>The library %1 is on a network file system (%2), where WAL is not safe, so it uses a rollback journal instead. For clerks on several machines, a PostgreSQL server is the better place for a library</translation>
    </message>
    <message>
        <source>摘要库 %1 的结构与本程序建立的不同（有触发器、视图等其他对象或被改动过），没有打开</source>
        <translation>The library %1 was not opened: its schema is not the one this program makes (it holds triggers, views or other objects of another maker, or some of its own were changed)</translation>
    </message>
    <message>
        <source>这个摘要库可能被其他程序改动过；请从备份恢复，或请管理员检查；摘要库没有改动</source>
        <translation>Another program may have changed it; restore it from a backup or have an administrator check it. The library was not changed</translation>
    </message>
    <message>
        <source>不是本程序建立的：%1</source>
        <translation>not made by this program: %1</translation>
    </message>
    <message>
        <source>被改动过的：%1</source>
        <translation>changed: %1</translation>
    </message>
    <message>
        <source>缺少的：%1</source>
        <translation>missing: %1</translation>
    </message>
    <message>
        <source> 等%1个</source>
        <translation> (%1 in all)</translation>
    </message>
    <message>
        <source>无法检查摘要库 %1 的结构，没有打开</source>
        <translation>The schema of the library %1 cannot be checked, so the library was not opened</translation>
    </message>
    <message>
        <source>检查时需要在数据库中建立临时表的权限，请让管理员授予这个用户 TEMPORARY 权限</source>
        <translation>The check needs the right to make temporary tables in the database: ask an administrator to grant this user TEMPORARY</translation>
    </message>
    <message>
        <source>已新建摘要库 %1</source>
        <translation>Created the library %1</translation>
    </message>
    <message>
        <source>摘要库 %1 的版本比本程序新，没有打开</source>
        <translation>The library %1 is newer than this program: it was not opened</translation>
    </message>
    <message>
        <source>请升级本程序后再打开这个摘要库</source>
        <translation>Upgrade the program to open this library</translation>
    </message>
    <message>
        <source>摘要库的版本是%1，本程序支持到%2</source>
        <translation>the library's version is %1, this program knows up to %2</translation>
    </message>
    <message>
        <source>类别名称</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>摘要代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>摘要内容</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>不参与多栏账汇总</source>
        <translation>Exclude from the multi-column ledger summary</translation>
    </message>
    <message>
        <source>未知的列“%1”</source>
        <translation>Unknown column "%1"</translation>
    </message>
    <message>
        <source>列“%1”出现了不止一次</source>
        <translation>The column "%1" appears more than once</translation>
    </message>
    <message>
        <source>缺少列“%1”</source>
        <translation>The column "%1" is missing</translation>
    </message>
    <message>
        <source>“%1”只能是0或1</source>
        <translation>"%1" must be 0 or 1</translation>
    </message>
    <message>
        <source>含有不是%1编码的字节</source>
        <translation>Holds bytes that are not %1 text</translation>
    </message>
    <message>
        <source>引号的用法不对（带引号的内容须以引号开始和结束，其中的引号须写成两个）</source>
        <translation>Quotes are used wrongly (a quoted cell starts and ends with a quote, and a quote inside it is written twice)</translation>
    </message>
    <message>
        <source>引号没有结束</source>
        <translation>A quote is not closed</translation>
    </message>
    <message>
        <source>摘要库</source>
        <translation>Explanations</translation>
    </message>
    <message>
        <source>文件不是可以读取的XLSX工作簿</source>
        <translation>The file is not an XLSX workbook that can be read</translation>
    </message>
    <message>
        <source>摘要代码“%1”在第%2行已经出现</source>
        <translation>The code "%1" already appears on line %2</translation>
    </message>
    <message>
        <source>新建类别：%1</source>
        <translation>Groups created: %1</translation>
    </message>
    <message>
        <source>新增摘要：%1</source>
        <translation>Explanations added: %1</translation>
    </message>
    <message>
        <source>修改摘要：%1</source>
        <translation>Explanations changed: %1</translation>
    </message>
    <message>
        <source>删除摘要：%1</source>
        <translation>Explanations deleted: %1</translation>
    </message>
    <message>
        <source>未变摘要：%1</source>
        <translation>Explanations unchanged: %1</translation>
    </message>
    <message>
        <source>删除类别：%1</source>
        <translation>Groups deleted: %1</translation>
    </message>
    <message>
        <source>第%1行：%2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>当前使用的功能与其他用户有冲突,目前无法使用!</source>
        <translation>The function you are using conflicts with another user's work and cannot be used at the moment!</translation>
    </message>
    <message>
        <source>已写入 %1/%2</source>
        <translation>Written: %1 of %2</translation>
    </message>
    <message>
        <source>试导入，摘要库没有改变</source>
        <translation>Dry run: the library was not changed</translation>
    </message>
    <message>
        <source>文件中有%1行不能导入，摘要库没有改变</source>
        <translation>%1 lines of the file cannot be imported; the library was not changed</translation>
    </message>
    <message>
        <source>文件中没有标题行</source>
        <translation>The file has no header row</translation>
    </message>
    <message>
        <source>历史的保留天数须在1到%1之间</source>
        <translation>The history must be kept for 1 to %1 days</translation>
    </message>
    <message>
        <source>%1 %2（%3）</source>
        <translation>%1 %2 (%3)</translation>
    </message>
    <message>
        <source>%1 %2（%3，不参与多栏账汇总）</source>
        <translation>%1 %2 (%3, not in the multi-column ledger summary)</translation>
    </message>
    <message>
        <source>%1下还有摘要，不能删除，没有恢复</source>
        <translation>%1 still holds explanations and cannot be deleted; nothing was restored</translation>
    </message>
    <message>
        <source>%1所在的类别（编号%2）已不存在，没有恢复；请先恢复这个类别</source>
        <translation>The group (number %2) of %1 no longer exists; nothing was restored. Restore the group first</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>之前</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>之后</source>
        <translation>After</translation>
    </message>
    <message>
        <source>修改摘要</source>
        <translation>Explanation changed</translation>
    </message>
    <message>
        <source>修改类别</source>
        <translation>Group changed</translation>
    </message>
    <message>
        <source>删除摘要</source>
        <translation>Explanation deleted</translation>
    </message>
    <message>
        <source>删除类别</source>
        <translation>Group deleted</translation>
    </message>
    <message>
        <source>新增摘要</source>
        <translation>Explanation added</translation>
    </message>
    <message>
        <source>新增类别</source>
        <translation>Group added</translation>
    </message>
    <message>
        <source>历史中没有编号为%1的变更（超过保留期限的已删除）</source>
        <translation>The history holds no change number %1 (changes older than the retention are removed)</translation>
    </message>
    <message>
        <source>历史中没有编号为%1的批次（超过保留期限的已删除）</source>
        <translation>The history holds no batch number %1 (batches older than the retention are removed)</translation>
    </message>
    <message>
        <source>历史中没有这样的变更</source>
        <translation>The history holds no such change</translation>
    </message>
    <message>
        <source>历史批次：%1（撤销这次导入：nivlo restore --import %1）</source>
        <translation>History batch: %1 (to undo this import: nivlo restore --import %1)</translation>
    </message>
    <message>
        <source>变更</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>已经是这样，摘要库没有改变</source>
        <translation>Already so; the library was not changed</translation>
    </message>
    <message>
        <source>批次</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>批次%1之后，有%2处又有改变，为了不丢掉这些改变，批次没有撤销：</source>
        <translation>%2 records have changed again since batch %1; so as not to lose those changes, the batch was not undone:</translation>
    </message>
    <message>
        <source>摘要“%1 %2”</source>
        <translation>explanation "%1 %2"</translation>
    </message>
    <message>
        <source>摘要代码“%1”现在由另一条摘要“%1 %2”使用，%3没有恢复</source>
        <translation>The code "%1" is now used by another explanation, "%1 %2"; %3 was not restored</translation>
    </message>
    <message>
        <source>摘要类别</source>
        <translation>Explanation groups</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>Made by</translation>
    </message>
    <message>
        <source>类别“%1”</source>
        <translation>group "%1"</translation>
    </message>
    <message>
        <source>类别名称“%1”现在由另一个类别使用，没有恢复</source>
        <translation>The group name "%1" is now used by another group; nothing was restored</translation>
    </message>
    <message>
        <source> [不参与多栏账汇总]</source>
        <translation> [excluded from the multi-column ledger summary]</translation>
    </message>
    <message>
        <source>……另有%1条</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>新增的摘要：</source>
        <translation>Added explanations:</translation>
    </message>
    <message>
        <source>修改的摘要：</source>
        <translation>Changed explanations:</translation>
    </message>
    <message>
        <source>删除的摘要：</source>
        <translation>Deleted explanations:</translation>
    </message>
    <message>
        <source>摘要库中有%1条摘要不在文件中，保留不变（加上 --replace 会删除它们）</source>
        <translation>%1 explanations of the library are not in the file and are kept (--replace would delete them)</translation>
    </message>
    <message>
        <source>……另有%1个问题没有列出</source>
        <translation>... and %1 more problems not listed</translation>
    </message>
    <message>
        <source>试导入失败：文件中有%1行不能导入，改正之前什么也不会导入</source>
        <translation>Dry run failed: %1 lines of the file cannot be imported; nothing would be imported until they are corrected</translation>
    </message>
    <message>
        <source>文件中有%1行不能导入，什么也没有导入，摘要库没有改变</source>
        <translation>%1 lines of the file cannot be imported; nothing was imported and the library is unchanged</translation>
    </message>
    <message>
        <source>标准输入</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>无法读取文件“%1”：%2</source>
        <translation>Cannot read the file "%1": %2</translation>
    </message>
    <message>
        <source>文件“%1”超过%2 MB，不能导入</source>
        <translation>The file "%1" is larger than %2 MB and cannot be imported</translation>
    </message>
    <message>
        <source>“%1”不是普通文件，不能导入（设备、管道和文件夹都不能导入）</source>
        <translation>"%1" is not a regular file and cannot be imported (devices, pipes and folders cannot)</translation>
    </message>
    <message>
        <source>摘要代码“%1”与已有的“%2”只差开头的0，摘要内容也相同（表格程序可能把代码当作数字，去掉了开头的0）</source>
        <translation>The code "%1" differs from the existing "%2" only in its leading zeros, and the text is the same (a spreadsheet program may have read the code as a number and dropped the zeros)</translation>
    </message>
    <message>
        <source>文件是UTF-8编码的，按GB18030读取只会得到乱码；请按UTF-8导入（不指定编码，或指定UTF-8）</source>
        <translation>The file is UTF-8; read as GB18030 it would come in garbled. Import it as UTF-8 (give no encoding, or UTF-8)</translation>
    </message>
    <message>
        <source>文件超过%1行，不能导入</source>
        <translation>The file has more than %1 rows and cannot be imported</translation>
    </message>
    <message>
        <source>标题行还有%1个问题没有列出</source>
        <translation>The header row has %1 more problems not listed</translation>
    </message>
    <message>
        <source>第%1列有内容，但标题行中这一列没有列名</source>
        <translation>Column %1 holds text, but the header row gives this column no name</translation>
    </message>
    <message>
        <source>XLSX工作簿的共享字符串超过%1个，不能导入</source>
        <translation>The XLSX workbook has more than %1 shared strings and cannot be imported</translation>
    </message>
    <message>
        <source>XLSX工作簿的共享字符串超过%1个字符，不能导入</source>
        <translation>The shared strings of the XLSX workbook are longer than %1 characters and cannot be imported</translation>
    </message>
    <message>
        <source>行号“%1”超出了工作表的范围（1到%2）</source>
        <translation>The row number "%1" is outside the sheet (1 to %2)</translation>
    </message>
    <message>
        <source>行号%1没有排在上一行（第%2行）之后</source>
        <translation>The row number %1 does not come after the previous row (%2)</translation>
    </message>
    <message>
        <source>工作表的单元格超过%1个，不能导入</source>
        <translation>The sheet has more than %1 cells and cannot be imported</translation>
    </message>
    <message>
        <source>单元格“%1”超出了工作表的范围（A1到XFD%2）</source>
        <translation>The cell "%1" is outside the sheet (A1 to XFD%2)</translation>
    </message>
    <message>
        <source>单元格%1是错误值%2</source>
        <translation>The cell %1 holds the error value %2</translation>
    </message>
    <message>
        <source>XLSX工作簿中有一个部分解压后超过%1 MB，不能导入</source>
        <translation>A part of the XLSX workbook inflates to more than %1 MB; it cannot be imported</translation>
    </message>
    <message>
        <source>XLSX工作簿解压后超过%1 MB，不能导入</source>
        <translation>The XLSX workbook inflates to more than %1 MB; it cannot be imported</translation>
    </message>
    <message>
        <source>XLSX工作簿中有一个部分解压后是压缩时的%1倍以上，不像是正常的工作簿，不能导入</source>
        <translation>A part of the XLSX workbook inflates to more than %1 times its compressed size, which no ordinary workbook does; it cannot be imported</translation>
    </message>
    <message>
        <source>“%1”是摘要库本身或它的附属文件，不能导出到这里，否则摘要库会被毁掉</source>
        <translation>"%1" is the library itself or one of its companion files; exporting there would destroy the library</translation>
    </message>
    <message>
        <source>“%1”不是普通文件，不能导出到这里（设备、管道和文件夹都不行）</source>
        <translation>"%1" is not a regular file and cannot be exported to (devices, pipes and folders cannot)</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write the file "%1": %2</translation>
    </message>
    <message>
        <source>导出的内容没有写完：%1</source>
        <translation>The export was not written in full: %1</translation>
    </message>
    <message>
        <source>无法新建工作簿</source>
        <translation>Cannot create the workbook</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>之前的代码</source>
        <translation>Code before</translation>
    </message>
    <message>
        <source>之前的内容</source>
        <translation>Text before</translation>
    </message>
    <message>
        <source>之前的类别编号</source>
        <translation>Group id before</translation>
    </message>
    <message>
        <source>之前不参与多栏账汇总</source>
        <translation>Not in the summary before</translation>
    </message>
    <message>
        <source>之后的代码</source>
        <translation>Code after</translation>
    </message>
    <message>
        <source>之后的内容</source>
        <translation>Text after</translation>
    </message>
    <message>
        <source>之后的类别编号</source>
        <translation>Group id after</translation>
    </message>
    <message>
        <source>之后不参与多栏账汇总</source>
        <translation>Not in the summary after</translation>
    </message>
    <message>
        <source>摘要库历史</source>
        <translation>Library history</translation>
    </message>
    <message>
        <source>一个工作簿最多放%1条变更，请导出为CSV或JSON</source>
        <translation>A workbook holds at most %1 changes; export CSV or JSON instead</translation>
    </message>
</context>
</TS>
