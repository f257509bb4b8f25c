<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_TW">
<context>
    <name>xh::ChartBinding</name>
    <message>
        <source>此視窗仍是「%1」的結果，不是目前的命盤「%2」；請重新計算。</source>
        <translation>此窗口仍是「%1」的结果，不是目前的星盘「%2」；请重新计算。</translation>
    </message>
    <message>
        <source>（舊）</source>
        <translation>（旧）</translation>
    </message>
</context>
<context>
    <name>xh::ChartDocument</name>
    <message>
        <source>未命名</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source> ＋ </source>
        <translation> ＋ </translation>
    </message>
    <message>
        <source>命盤: %1</source>
        <translation>星盘: %1</translation>
    </message>
    <message>
        <source>第二張命盤: %1</source>
        <translation>第二张星盘: %1</translation>
    </message>
    <message>
        <source>方法: %1</source>
        <translation>方法: %1</translation>
    </message>
    <message>
        <source>時區 %1</source>
        <translation>时区 %1</translation>
    </message>
    <message>
        <source>次限法</source>
        <translation>次限法</translation>
    </message>
    <message>
        <source>流年星法</source>
        <translation>流年星法</translation>
    </message>
    <message>
        <source> 逆向</source>
        <translation> 逆向</translation>
    </message>
</context>
<context>
    <name>xh::ChartLibraryWindow</name>
    <message>
        <source>合盤</source>
        <translation>合盘</translation>
    </message>
</context>
<context>
    <name>xh::ChartOptions</name>
    <message>
        <source>精密星曆</source>
        <translation>精密星历</translation>
    </message>
    <message>
        <source>宮位制</source>
        <translation>宫位制</translation>
    </message>
    <message>
        <source>附加點</source>
        <translation>附加点</translation>
    </message>
</context>
<context>
    <name>xh::DataTable</name>
    <message>
        <source>複製</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>全部複製</source>
        <translation>全部复制</translation>
    </message>
    <message>
        <source>原來次序</source>
        <translation>原来次序</translation>
    </message>
</context>
<context>
    <name>xh::Form1</name>
    <message>
        <source>輸入資料</source>
        <translation>输入数据</translation>
    </message>
    <message>
        <source>輸入命盤</source>
        <translation>输入星盘</translation>
    </message>
    <message>
        <source>儲存命盤</source>
        <translation>保存星盘</translation>
    </message>
    <message>
        <source>檔案</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>開啟命盤</source>
        <translation>打开星盘</translation>
    </message>
    <message>
        <source>命盤資料庫</source>
        <translation>星盘数据库</translation>
    </message>
    <message>
        <source>最近開啟的命盤</source>
        <translation>最近打开的星盘</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>離開本程式</source>
        <translation>离开本程序</translation>
    </message>
    <message>
        <source>展示</source>
        <translation>展示</translation>
    </message>
    <message>
        <source>數律圖</source>
        <translation>数律图</translation>
    </message>
    <message>
        <source>本命盤</source>
        <translation>本命盘</translation>
    </message>
    <message>
        <source>合盤</source>
        <translation>合盘</translation>
    </message>
    <message>
        <source>合盤 (命盤資料庫)</source>
        <translation>合盘 (星盘数据库)</translation>
    </message>
    <message>
        <source>朔望計算</source>
        <translation>朔望计算</translation>
    </message>
    <message>
        <source>推運</source>
        <translation>推运</translation>
    </message>
    <message>
        <source>太陽返照</source>
        <translation>太阳返照</translation>
    </message>
    <message>
        <source>太陰返照</source>
        <translation>月亮返照</translation>
    </message>
    <message>
        <source>流年星法</source>
        <translation>流年星法</translation>
    </message>
    <message>
        <source>次限法</source>
        <translation>次限法</translation>
    </message>
    <message>
        <source>大運法</source>
        <translation>大运法</translation>
    </message>
    <message>
        <source>流年時間表</source>
        <translation>流年时间表</translation>
    </message>
    <message>
        <source>說明</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>使用說明</source>
        <translation>使用说明</translation>
    </message>
    <message>
        <source>致謝</source>
        <translation>致谢</translation>
    </message>
    <message>
        <source>檢視</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>符合視窗</source>
        <translation>符合窗口</translation>
    </message>
    <message>
        <source>按一下列出本年的二十四節氣</source>
        <translation>按一下列出本年的二十四节气</translation>
    </message>
    <message>
        <source>節氣: %1 (交節後 %2 日 %3 小時)</source>
        <translation>节气: %1 (交节后 %2 日 %3 小时)</translation>
    </message>
    <message>
        <source>各行星所在的位置</source>
        <translation>各行星所在的位置</translation>
    </message>
    <message>
        <source>各宮起點</source>
        <translation>各宫起点</translation>
    </message>
    <message>
        <source>行星交角狀況</source>
        <translation>行星相位状况</translation>
    </message>
    <message>
        <source>星衡占星程式</source>
        <translation>星衡占星程序</translation>
    </message>
    <message>
        <source>四柱面板</source>
        <translation>四柱面板</translation>
    </message>
    <message>
        <source>四柱: </source>
        <translation>四柱: </translation>
    </message>
</context>
<context>
    <name>xh::Form10</name>
    <message>
        <source>輸入 年月日時</source>
        <translation>输入 年月日时</translation>
    </message>
    <message>
        <source>流年星法 </source>
        <translation>流年星法 </translation>
    </message>
    <message>
        <source>次限法</source>
        <translation>次限法</translation>
    </message>
    <message>
        <source>逆向</source>
        <translation>逆向</translation>
    </message>
    <message>
        <source>輸入 年</source>
        <translation>输入 年</translation>
    </message>
    <message>
        <source>輸入 月</source>
        <translation>输入 月</translation>
    </message>
    <message>
        <source>輸入 日</source>
        <translation>输入 日</translation>
    </message>
    <message>
        <source>輸入 時(24小時)</source>
        <translation>输入 时(24小时)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>時區</source>
        <translation>时区</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>xh::Form11</name>
    <message>
        <source>輸入 年月日時</source>
        <translation>输入 年月日时</translation>
    </message>
    <message>
        <source>輸入 年</source>
        <translation>输入 年</translation>
    </message>
    <message>
        <source>輸入 月</source>
        <translation>输入 月</translation>
    </message>
    <message>
        <source>輸入 日</source>
        <translation>输入 日</translation>
    </message>
    <message>
        <source>輸入 時(24小時)</source>
        <translation>输入 时(24小时)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>時區</source>
        <translation>时区</translation>
    </message>
    <message>
        <source>經度</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>緯度</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1 %2 經度 %3 緯度 %4</source>
        <translation>%1 %2 经度 %3 纬度 %4</translation>
    </message>
    <message>
        <source>朔望表</source>
        <translation>朔望表</translation>
    </message>
</context>
<context>
    <name>xh::Form12</name>
    <message>
        <source>儲 存 檔 案</source>
        <translation>保 存 文 件</translation>
    </message>
    <message>
        <source>目錄:</source>
        <translation>目录:</translation>
    </message>
    <message>
        <source>磁碟機</source>
        <translation>驱动器</translation>
    </message>
    <message>
        <source>您欲儲存的檔案</source>
        <translation>您欲保存的文件</translation>
    </message>
    <message>
        <source>確  定</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>取  消</translation>
    </message>
    <message>
        <source>未輸入檔案名稱!!</source>
        <translation>未输入文件名称!!</translation>
    </message>
    <message>
        <source>「%1」是本程式的資料檔, 不能存成命盤。
請另取一個名稱。</source>
        <translation>「%1」是本程序的数据文件, 不能存成星盘。
请另取一个名称。</translation>
    </message>
    <message>
        <source>檔案「%1」不是命盤檔, 不能以命盤取代它。
請另取一個名稱。</source>
        <translation>文件「%1」不是星盘文件, 不能以星盘取代它。
请另取一个名称。</translation>
    </message>
    <message>
        <source>，裡面是「%1」的命盤</source>
        <translation>，里面是「%1」的星盘</translation>
    </message>
    <message>
        <source>檔案「%1」已經存在%2。
要以「%3」的命盤取代它嗎?</source>
        <translation>文件「%1」已经存在%2。
要以「%3」的星盘取代它吗?</translation>
    </message>
    <message>
        <source>儲存命盤</source>
        <translation>保存星盘</translation>
    </message>
</context>
<context>
    <name>xh::Form2</name>
    <message>
        <source>大運法</source>
        <translation>大运法</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>交角</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>大運法 %1</source>
        <translation>大运法 %1</translation>
    </message>
</context>
<context>
    <name>xh::Form3</name>
    <message>
        <source>開啟檔案</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>目錄:</source>
        <translation>目录:</translation>
    </message>
    <message>
        <source>磁碟機</source>
        <translation>驱动器</translation>
    </message>
    <message>
        <source>您所選擇的檔案</source>
        <translation>您所选择的文件</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>取  消</translation>
    </message>
    <message>
        <source>確  定</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>未選擇檔案名稱!!</source>
        <translation>未选择文件名称!!</translation>
    </message>
    <message>
        <source>第二張命盤「%1」:
</source>
        <translation>第二张星盘「%1」:
</translation>
    </message>
    <message>
        <source>檔案「%1」的出生時間不是數字。</source>
        <translation>文件「%1」的出生时间不是数字。</translation>
    </message>
    <message>
        <source>合盤</source>
        <translation>合盘</translation>
    </message>
</context>
<context>
    <name>xh::Form4</name>
    <message>
        <source>請 輸 入 命 盤 資 料</source>
        <translation>请 输 入 星 盘 数 据</translation>
    </message>
    <message>
        <source>姓   名  :</source>
        <translation>姓   名  :</translation>
    </message>
    <message>
        <source>出生地   : </source>
        <translation>出生地   : </translation>
    </message>
    <message>
        <source>出生年(2001):</source>
        <translation>出生年(2001):</translation>
    </message>
    <message>
        <source>出生月份 :</source>
        <translation>出生月份 :</translation>
    </message>
    <message>
        <source>出生日期 :</source>
        <translation>出生日期 :</translation>
    </message>
    <message>
        <source>時間(24小時單位)</source>
        <translation>时间(24小时单位)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>  時區  :</source>
        <translation>  时区  :</translation>
    </message>
    <message>
        <source>  經度  :</source>
        <translation>  经度  :</translation>
    </message>
    <message>
        <source>  緯度  :</source>
        <translation>  纬度  :</translation>
    </message>
    <message>
        <source>確  認</source>
        <translation>确  认</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>取 消</translation>
    </message>
</context>
<context>
    <name>xh::Form5</name>
    <message>
        <source>行運星</source>
        <translation>行运星</translation>
    </message>
    <message>
        <source>行運位置</source>
        <translation>行运位置</translation>
    </message>
    <message>
        <source>交角</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>本命點</source>
        <translation>本命点</translation>
    </message>
    <message>
        <source>本命位置</source>
        <translation>本命位置</translation>
    </message>
    <message>
        <source>誤差</source>
        <translation>容许度</translation>
    </message>
    <message>
        <source>吉凶</source>
        <translation>吉凶</translation>
    </message>
    <message>
        <source>解釋</source>
        <translation>解释</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>结束</translation>
    </message>
    <message>
        <source> 交 角</source>
        <translation> 交 角</translation>
    </message>
</context>
<context>
    <name>xh::Form6</name>
    <message>
        <source>返照圖</source>
        <translation>返照图</translation>
    </message>
    <message>
        <source>太陽返照</source>
        <translation>太阳返照</translation>
    </message>
    <message>
        <source>太陰返照</source>
        <translation>月亮返照</translation>
    </message>
    <message>
        <source>消歲差</source>
        <translation>消岁差</translation>
    </message>
    <message>
        <source>輸入 年(2001)</source>
        <translation>输入 年(2001)</translation>
    </message>
    <message>
        <source>輸入 月(12)</source>
        <translation>输入 月(12)</translation>
    </message>
    <message>
        <source>輸入 日期(31)</source>
        <translation>输入 日期(31)</translation>
    </message>
    <message>
        <source>經度(121.31)</source>
        <translation>经度(121.31)</translation>
    </message>
    <message>
        <source>緯度(25.03)</source>
        <translation>纬度(25.03)</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source> %1/%2/%3 經度 %4 緯度 %5</source>
        <translation> %1/%2/%3 经度 %4 纬度 %5</translation>
    </message>
    <message>
        <source> 消歲差</source>
        <translation> 消岁差</translation>
    </message>
</context>
<context>
    <name>xh::Form7</name>
    <message>
        <source>朔望表</source>
        <translation>朔望表</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>繪圖</source>
        <translation>绘图</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>朔望圖 %1</source>
        <translation>朔望图 %1</translation>
    </message>
</context>
<context>
    <name>xh::Form9</name>
    <message>
        <source>數律圖</source>
        <translation>数律图</translation>
    </message>
    <message>
        <source>請輸入數率圖號碼</source>
        <translation>请输入数率图号码</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>數律圖 %1</source>
        <translation>数律图 %1</translation>
    </message>
</context>
<context>
    <name>xh::Language</name>
    <message>
        <source>語言</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>無法載入 %1 的翻譯。</source>
        <translation>无法加载 %1 的翻译。</translation>
    </message>
</context>
<context>
    <name>xh::Messages</name>
    <message>
        <source>錯誤訊息!!</source>
        <translation>错误信息!!</translation>
    </message>
</context>
<context>
    <name>xh::PrintForm</name>
    <message>
        <source>無法在印表機「%1」列印。</source>
        <translation>无法在打印机「%1」打印。</translation>
    </message>
    <message>
        <source>這部電腦沒有設定印表機, 無法列印。
要把同樣的內容存成 PDF 檔嗎?</source>
        <translation>这部电脑没有设置打印机, 无法打印。
要把同样的内容存成 PDF 文件吗?</translation>
    </message>
    <message>
        <source>存成 PDF 檔</source>
        <translation>存成 PDF 文件</translation>
    </message>
    <message>
        <source>命盤.pdf</source>
        <translation>星盘.pdf</translation>
    </message>
    <message>
        <source>PDF 檔 (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>無法寫入檔案「%1」。%2</source>
        <translation>无法写入文件「%1」。%2</translation>
    </message>
</context>
<context>
    <name>xh::Terms</name>
    <message>
        <source>地誌制 (本程式)</source>
        <translation>地志制 (本程序)</translation>
    </message>
    <message>
        <source>普拉西度制</source>
        <translation>普拉西德宫制</translation>
    </message>
    <message>
        <source>科赫制</source>
        <translation>科赫宫制</translation>
    </message>
    <message>
        <source>芮氏制</source>
        <translation>芮氏制</translation>
    </message>
    <message>
        <source>坎氏制</source>
        <translation>坎帕努斯宫制</translation>
    </message>
    <message>
        <source>波菲利制</source>
        <translation>波菲利制</translation>
    </message>
    <message>
        <source>等宮制</source>
        <translation>等宫制</translation>
    </message>
    <message>
        <source>整宮制</source>
        <translation>整宫制</translation>
    </message>
    <message>
        <source>阿卡比特制</source>
        <translation>阿卡比特制</translation>
    </message>
    <message>
        <source>地誌制 (瑞士星曆)</source>
        <translation>地志制 (瑞士星历)</translation>
    </message>
    <message>
        <source>凱龍星</source>
        <translation>凯龙星</translation>
    </message>
    <message>
        <source>莉莉絲</source>
        <translation>莉莉丝</translation>
    </message>
    <message>
        <source>真北交</source>
        <translation>真北交</translation>
    </message>
    <message>
        <source>福點</source>
        <translation>福点</translation>
    </message>
</context>
<context>
    <name>xh::TimelineWindow</name>
    <message>
        <source>%1/%2/%3 – %4/%5/%6</source>
        <translation>%1/%2/%3 – %4/%5/%6</translation>
    </message>
    <message>
        <source> 含太陰</source>
        <translation> 含月亮</translation>
    </message>
    <message>
        <source>流年時間表</source>
        <translation>流年时间表</translation>
    </message>
</context>
</TS>
