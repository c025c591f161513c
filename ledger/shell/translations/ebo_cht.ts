<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>Nivlo</name>
    <message>
        <source>凭证摘要库</source>
        <translation>憑證摘要庫</translation>
    </message>
    <message>
        <source>摘要类别</source>
        <translation>摘要類別</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>列印</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>类别：</source>
        <translation>類別：</translation>
    </message>
    <message>
        <source>代码：</source>
        <translation>代碼：</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>名稱：</translation>
    </message>
    <message>
        <source>不参与多栏账汇总</source>
        <translation>不參與多欄帳匯總</translation>
    </message>
    <message>
        <source>摘要名称：</source>
        <translation>摘要名稱：</translation>
    </message>
    <message>
        <source>行编辑</source>
        <translation>行編輯</translation>
    </message>
    <message>
        <source>工具条</source>
        <translation>工具列</translation>
    </message>
    <message>
        <source>第一条</source>
        <translation>第一筆</translation>
    </message>
    <message>
        <source>第一条记录</source>
        <translation>第一筆記錄</translation>
    </message>
    <message>
        <source>上一条</source>
        <translation>上一筆</translation>
    </message>
    <message>
        <source>上一条记录</source>
        <translation>上一筆記錄</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>下一筆</translation>
    </message>
    <message>
        <source>下一条记录</source>
        <translation>下一筆記錄</translation>
    </message>
    <message>
        <source>最后</source>
        <translation>最後</translation>
    </message>
    <message>
        <source>最后一条记录</source>
        <translation>最後一筆記錄</translation>
    </message>
    <message>
        <source>新增</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>新增一行</source>
        <translation>新增一行</translation>
    </message>
    <message>
        <source>删除当前行</source>
        <translation>刪除目前行</translation>
    </message>
    <message>
        <source>必需输入代码!</source>
        <translation>必需輸入代碼!</translation>
    </message>
    <message>
        <source>必需输入名称!</source>
        <translation>必需輸入名稱!</translation>
    </message>
    <message>
        <source>必需选择类别!</source>
        <translation>必需選擇類別!</translation>
    </message>
    <message>
        <source>确定要删除当前数据吗?</source>
        <translation>確定要刪除目前資料嗎?</translation>
    </message>
    <message>
        <source>当前使用的功能与其他用户有冲突,目前无法使用!</source>
        <translation>目前使用的功能與其他使用者有衝突,目前無法使用!</translation>
    </message>
    <message>
        <source>Orvane提示</source>
        <translation>Orvane提示</translation>
    </message>
    <message>
        <source>凭证摘要</source>
        <translation>憑證摘要</translation>
    </message>
    <message>
        <source>凭证摘要库：编码 - 摘要</source>
        <translation>憑證摘要庫：編碼 - 摘要</translation>
    </message>
    <message>
        <source>摘要类别：</source>
        <translation>摘要類別：</translation>
    </message>
    <message>
        <source>摘要</source>
        <translation>摘要</translation>
    </message>
    <message>
        <source>宋体</source>
        <translation>宋體</translation>
    </message>
    <message>
        <source>自定义;工具栏;命令;工具栏(&amp;A):;新建(&amp;N);重命名(&amp;R);删除(&amp;D);重新设置(&amp;S);类别(&amp;C):;命令(D):;描述;</source>
        <translation>自訂;工具列;命令;工具列(&amp;A):;新增(&amp;N);重新命名(&amp;R);刪除(&amp;D);重新設定(&amp;S);類別(&amp;C):;命令(D):;描述;</translation>
    </message>
    <message>
        <source>关闭(&amp;E);新建工具栏;工具栏名称(&amp;N):;确定(&amp;O);取消(&amp;C);重命名工具栏;是否真要删除“%s”工具栏？;</source>
        <translation>關閉(&amp;E);新增工具列;工具列名稱(&amp;N):;確定(&amp;O);取消(&amp;C);重新命名工具列;是否真要刪除「%s」工具列？;</translation>
    </message>
    <message>
        <source>Orvane工资;该工具栏名已经存在，请输入其他名称。;</source>
        <translation>Orvane工資;該工具列名稱已經存在，請輸入其他名稱。;</translation>
    </message>
</context>
<context>
    <name>ledger</name>
    <message>
        <source>帮助</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>打印...</source>
        <translation>列印...</translation>
    </message>
    <message>
        <source>另存为PDF...</source>
        <translation>另存為PDF...</translation>
    </message>
    <message>
        <source>另存为PDF</source>
        <translation>另存為PDF</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF 檔案 (*.pdf)</translation>
    </message>
    <message>
        <source>无法写入文件 %1。</source>
        <translation>無法寫入檔案 %1。</translation>
    </message>
    <message>
        <source>Orvane提示</source>
        <translation>Orvane提示</translation>
    </message>
    <message>
        <source>错误号：%1
来源：%2</source>
        <translation>錯誤號：%1
來源：%2</translation>
    </message>
    <message>
        <source>发生了错误 %1。</source>
        <translation>發生了錯誤 %1。</translation>
    </message>
    <message>
        <source>摘要(编号%1)已不存在,可能已被其他用户删除</source>
        <translation>摘要(編號%1)已不存在,可能已被其他使用者刪除</translation>
    </message>
    <message>
        <source>摘要代码“%1”已经存在</source>
        <translation>摘要代碼「%1」已經存在</translation>
    </message>
    <message>
        <source>摘要代码不能为空</source>
        <translation>摘要代碼不能為空</translation>
    </message>
    <message>
        <source>摘要代码不能超过%1个字符</source>
        <translation>摘要代碼不能超過%1個字元</translation>
    </message>
    <message>
        <source>摘要内容不能为空</source>
        <translation>摘要內容不能為空</translation>
    </message>
    <message>
        <source>摘要内容不能超过%1个字符</source>
        <translation>摘要內容不能超過%1個字元</translation>
    </message>
    <message>
        <source>与摘要库服务器的连接已中断,操作没有完成,请重试</source>
        <translation>與摘要庫伺服器的連線已中斷,操作沒有完成,請重試</translation>
    </message>
    <message>
        <source>与摘要库服务器的连接在提交时中断,无法确定刚才的操作是否已经完成,请刷新后查看</source>
        <translation>與摘要庫伺服器的連線在提交時中斷,無法確定剛才的操作是否已經完成,請重新整理後查看</translation>
    </message>
    <message>
        <source>摘要库的地址不是有效的数据库连接地址</source>
        <translation>摘要庫的位址不是有效的資料庫連線位址</translation>
    </message>
    <message>
        <source>摘要类别(编号%1)不存在</source>
        <translation>摘要類別(編號%1)不存在</translation>
    </message>
    <message>
        <source>摘要类别(编号%1)已不存在,可能已被其他用户删除</source>
        <translation>摘要類別(編號%1)已不存在,可能已被其他使用者刪除</translation>
    </message>
    <message>
        <source>摘要类别不能为空</source>
        <translation>摘要類別不能為空</translation>
    </message>
    <message>
        <source>无法创建摘要库所在的文件夹 %1</source>
        <translation>無法建立摘要庫所在的資料夾 %1</translation>
    </message>
    <message>
        <source>无法按“%1”排序摘要</source>
        <translation>無法按「%1」排序摘要</translation>
    </message>
    <message>
        <source>无法按“%1”筛选摘要</source>
        <translation>無法按「%1」篩選摘要</translation>
    </message>
    <message>
        <source>摘要库的地址中不能含有密码,请把密码写在数据库客户端自己的配置中</source>
        <translation>摘要庫的位址中不能含有密碼,請把密碼寫在資料庫用戶端自己的設定中</translation>
    </message>
    <message>
        <source>类别“%1”下还有摘要,不能删除</source>
        <translation>類別「%1」下還有摘要,不能刪除</translation>
    </message>
    <message>
        <source>类别名称“%1”已经存在</source>
        <translation>類別名稱「%1」已經存在</translation>
    </message>
    <message>
        <source>摘要代码含有无效的字符</source>
        <translation>摘要代碼含有無效的字元</translation>
    </message>
    <message>
        <source>摘要内容含有无效的字符</source>
        <translation>摘要內容含有無效的字元</translation>
    </message>
    <message>
        <source>摘要代码不能含有换行符、制表符等控制字符</source>
        <translation>摘要代碼不能含有換行符、定位字元等控制字元</translation>
    </message>
    <message>
        <source>摘要内容不能含有换行符、制表符等控制字符</source>
        <translation>摘要內容不能含有換行符、定位字元等控制字元</translation>
    </message>
    <message>
        <source>类别名称不能含有换行符、制表符等控制字符</source>
        <translation>類別名稱不能含有換行符、定位字元等控制字元</translation>
    </message>
    <message>
        <source>类别名称含有无效的字符</source>
        <translation>類別名稱含有無效的字元</translation>
    </message>
    <message>
        <source>类别名称不能为空</source>
        <translation>類別名稱不能為空</translation>
    </message>
    <message>
        <source>不支持的任务操作代码 %1</source>
        <translation>不支援的任務操作代碼 %1</translation>
    </message>
    <message>
        <source>任务 %1 已结束</source>
        <translation>任務 %1 已結束</translation>
    </message>
    <message>
        <source>功能</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>開始時間</translation>
    </message>
    <message>
        <source>没有正在使用的任务</source>
        <translation>沒有正在使用的任務</translation>
    </message>
    <message>
        <source>没有编号为 %1 的任务</source>
        <translation>沒有編號為 %1 的任務</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>使用者</translation>
    </message>
    <message>
        <source>计算机</source>
        <translation>電腦</translation>
    </message>
    <message>
        <source>要新建摘要库,请运行:nivlo init %1</source>
        <translation>要新建摘要庫,請執行:nivlo init %1</translation>
    </message>
    <message>
        <source>凭证摘要库</source>
        <translation>憑證摘要庫</translation>
    </message>
    <message>
        <source>详细信息:%1</source>
        <translation>詳細資訊:%1</translation>
    </message>
    <message>
        <source>没有找到摘要库 %1</source>
        <translation>找不到摘要庫 %1</translation>
    </message>
    <message>
        <source>请检查摘要库的位置是否正确</source>
        <translation>請檢查摘要庫的位置是否正確</translation>
    </message>
    <message>
        <source>%1 不是摘要库</source>
        <translation>%1 不是摘要庫</translation>
    </message>
    <message>
        <source>请检查摘要库的位置是否正确;这个位置上的内容没有被改动</source>
        <translation>請檢查摘要庫的位置是否正確;這個位置上的內容沒有被改動</translation>
    </message>
    <message>
        <source>%1 已经存在,没有新建摘要库</source>
        <translation>%1 已經存在,沒有新建摘要庫</translation>
    </message>
    <message>
        <source>请换一个位置,或者直接打开已有的摘要库</source>
        <translation>請換一個位置,或者直接開啟已有的摘要庫</translation>
    </message>
    <message>
        <source>摘要库 %1 是只读的,不能保存修改</source>
        <translation>摘要庫 %1 是唯讀的,不能儲存修改</translation>
    </message>
    <message>
        <source>如需修改,请让管理员给您这个摘要库的写入权限</source>
        <translation>如需修改,請讓管理員給您這個摘要庫的寫入權限</translation>
    </message>
    <message>
        <source>摘要库 %1 操作失败</source>
        <translation>摘要庫 %1 操作失敗</translation>
    </message>
    <message>
        <source>请稍后重试;如果问题一直存在,请联系管理员</source>
        <translation>請稍後重試;如果問題一直存在,請聯絡管理員</translation>
    </message>
    <message>
        <source>请检查您是否有权限在其上一级文件夹中写入</source>
        <translation>請檢查您是否有權限在其上一層資料夾中寫入</translation>
    </message>
    <message>
        <source>无法连接摘要库服务器 %1</source>
        <translation>無法連線摘要庫伺服器 %1</translation>
    </message>
    <message>
        <source>请检查服务器的地址、数据库名称和网络,然后重试</source>
        <translation>請檢查伺服器的位址、資料庫名稱和網路,然後重試</translation>
    </message>
    <message>
        <source>连接的搜索路径(search_path)中没有存在的模式</source>
        <translation>連線的搜尋路徑(search_path)中沒有存在的結構描述</translation>
    </message>
    <message>
        <source>模式 %1 中没有摘要库</source>
        <translation>結構描述 %1 中沒有摘要庫</translation>
    </message>
    <message>
        <source>无法打开摘要库 %1</source>
        <translation>無法開啟摘要庫 %1</translation>
    </message>
    <message>
        <source>请检查您是否有权限读取这个文件</source>
        <translation>請檢查您是否有權限讀取這個檔案</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>這是一個資料夾</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>這不是一般檔案</translation>
    </message>
    <message>
        <source>无法新建摘要库 %1</source>
        <translation>無法新建摘要庫 %1</translation>
    </message>
    <message>
        <source>请检查文件夹是否存在以及您是否有权限在其中写入</source>
        <translation>請檢查資料夾是否存在以及您是否有權限在其中寫入</translation>
    </message>
    <message>
        <source>磁盘已满或超出了文件大小的限制,摘要库 %1 没有改动</source>
        <translation>磁碟已滿或超出了檔案大小的限制,摘要庫 %1 沒有改動</translation>
    </message>
    <message>
        <source>请腾出磁盘空间后重试</source>
        <translation>請騰出磁碟空間後重試</translation>
    </message>
    <message>
        <source>读写摘要库 %1 时出错,摘要库没有改动</source>
        <translation>讀寫摘要庫 %1 時出錯,摘要庫沒有改動</translation>
    </message>
    <message>
        <source>请检查磁盘或网络共享后重试</source>
        <translation>請檢查磁碟或網路共用後重試</translation>
    </message>
    <message>
        <source>摘要库 %1 正被其他程序占用</source>
        <translation>摘要庫 %1 正被其他程式占用</translation>
    </message>
    <message>
        <source>请稍后重试</source>
        <translation>請稍後重試</translation>
    </message>
    <message>
        <source>摘要库文件 %1 已损坏</source>
        <translation>摘要庫檔案 %1 已損壞</translation>
    </message>
    <message>
        <source>请从备份恢复摘要库</source>
        <translation>請從備份還原摘要庫</translation>
    </message>
    <message>
        <source>已新建摘要库 %1</source>
        <translation>已新建摘要庫 %1</translation>
    </message>
    <message>
        <source>摘要库 %1 的版本比本程序新,没有打开</source>
        <translation>摘要庫 %1 的版本比本程式新,沒有開啟</translation>
    </message>
    <message>
        <source>请升级本程序后再打开这个摘要库</source>
        <translation>請升級本程式後再開啟這個摘要庫</translation>
    </message>
    <message>
        <source>摘要库的版本是%1,本程序支持到%2</source>
        <translation>摘要庫的版本是%1,本程式支援到%2</translation>
    </message>
</context>
</TS>
