<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_TW">
<context>
    <name>xh::ChartBinding</name>
    <message>
        <source>此視窗仍是「%1」的結果，不是目前的命盤「%2」；請重新計算。</source>
        <translation>This window still shows the result for &quot;%1&quot;, not the current chart &quot;%2&quot;; please compute it again.</translation>
    </message>
    <message>
        <source>（舊）</source>
        <translation>(old)</translation>
    </message>
</context>
<context>
    <name>xh::ChartDocument</name>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source> ＋ </source>
        <translation> + </translation>
    </message>
    <message>
        <source>命盤: %1</source>
        <translation>Chart: %1</translation>
    </message>
    <message>
        <source>第二張命盤: %1</source>
        <translation>Second chart: %1</translation>
    </message>
    <message>
        <source>方法: %1</source>
        <translation>Technique: %1</translation>
    </message>
    <message>
        <source>時區 %1</source>
        <translation>zone %1</translation>
    </message>
    <message>
        <source>次限法</source>
        <translation>Secondary progressions</translation>
    </message>
    <message>
        <source>流年星法</source>
        <translation>Transits</translation>
    </message>
    <message>
        <source> 逆向</source>
        <translation> converse</translation>
    </message>
</context>
<context>
    <name>xh::ChartLibraryWindow</name>
    <message>
        <source>合盤</source>
        <translation>Synastry</translation>
    </message>
</context>
<context>
    <name>xh::ChartOptions</name>
    <message>
        <source>精密星曆</source>
        <translation>Precise Ephemeris</translation>
    </message>
    <message>
        <source>宮位制</source>
        <translation>House System</translation>
    </message>
    <message>
        <source>附加點</source>
        <translation>Added Points</translation>
    </message>
</context>
<context>
    <name>xh::DataTable</name>
    <message>
        <source>複製</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>全部複製</source>
        <translation>Copy All</translation>
    </message>
    <message>
        <source>原來次序</source>
        <translation>Original Order</translation>
    </message>
</context>
<context>
    <name>xh::Form1</name>
    <message>
        <source>輸入資料</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>輸入命盤</source>
        <translation>Enter Chart…</translation>
    </message>
    <message>
        <source>儲存命盤</source>
        <translation>Save Chart…</translation>
    </message>
    <message>
        <source>檔案</source>
        <translation>File</translation>
    </message>
    <message>
        <source>開啟命盤</source>
        <translation>Open Chart…</translation>
    </message>
    <message>
        <source>命盤資料庫</source>
        <translation>Chart Library</translation>
    </message>
    <message>
        <source>最近開啟的命盤</source>
        <translation>Recent Charts</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>離開本程式</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>展示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>數律圖</source>
        <translation>Harmonic Chart…</translation>
    </message>
    <message>
        <source>本命盤</source>
        <translation>Natal Chart</translation>
    </message>
    <message>
        <source>合盤</source>
        <translation>Synastry…</translation>
    </message>
    <message>
        <source>合盤 (命盤資料庫)</source>
        <translation>Synastry (Chart Library)…</translation>
    </message>
    <message>
        <source>朔望計算</source>
        <translation>Lunations…</translation>
    </message>
    <message>
        <source>推運</source>
        <translation>Progressions</translation>
    </message>
    <message>
        <source>太陽返照</source>
        <translation>Solar Return…</translation>
    </message>
    <message>
        <source>太陰返照</source>
        <translation>Lunar Return…</translation>
    </message>
    <message>
        <source>流年星法</source>
        <translation>Transits…</translation>
    </message>
    <message>
        <source>次限法</source>
        <translation>Secondary Progressions…</translation>
    </message>
    <message>
        <source>大運法</source>
        <translation>Progressed Lunation Periods</translation>
    </message>
    <message>
        <source>流年時間表</source>
        <translation>Transit Timeline…</translation>
    </message>
    <message>
        <source>說明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>使用說明</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>致謝</source>
        <translation>Acknowledgements</translation>
    </message>
    <message>
        <source>檢視</source>
        <translation>View</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>符合視窗</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>按一下列出本年的二十四節氣</source>
        <translation>Click to list this year&apos;s 24 solar terms</translation>
    </message>
    <message>
        <source>節氣: %1 (交節後 %2 日 %3 小時)</source>
        <translation>Solar term: %1 (%2 d %3 h after it began)</translation>
    </message>
    <message>
        <source>各行星所在的位置</source>
        <translation>Planets</translation>
    </message>
    <message>
        <source>各宮起點</source>
        <translation>Cusps</translation>
    </message>
    <message>
        <source>行星交角狀況</source>
        <translation>Aspects</translation>
    </message>
    <message>
        <source>星衡占星程式</source>
        <translation>XingHeng Astrology</translation>
    </message>
    <message>
        <source>四柱面板</source>
        <translation>Four Pillars Panel</translation>
    </message>
    <message>
        <source>四柱: </source>
        <translation>Four pillars: </translation>
    </message>
</context>
<context>
    <name>xh::Form10</name>
    <message>
        <source>輸入 年月日時</source>
        <translation>Enter the Date and Time</translation>
    </message>
    <message>
        <source>流年星法 </source>
        <translation>Transits</translation>
    </message>
    <message>
        <source>次限法</source>
        <translation>Secondary progressions</translation>
    </message>
    <message>
        <source>逆向</source>
        <translation>Converse</translation>
    </message>
    <message>
        <source>輸入 年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>輸入 月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>輸入 日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>輸入 時(24小時)</source>
        <translation>Hour (24-hour)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>時區</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>xh::Form11</name>
    <message>
        <source>輸入 年月日時</source>
        <translation>Enter the Date and Time</translation>
    </message>
    <message>
        <source>輸入 年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>輸入 月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>輸入 日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>輸入 時(24小時)</source>
        <translation>Hour (24-hour)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>時區</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>經度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>緯度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 %2 經度 %3 緯度 %4</source>
        <translation>%1 %2 longitude %3 latitude %4</translation>
    </message>
    <message>
        <source>朔望表</source>
        <translation>Lunation Table</translation>
    </message>
</context>
<context>
    <name>xh::Form12</name>
    <message>
        <source>儲 存 檔 案</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>目錄:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>磁碟機</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>您欲儲存的檔案</source>
        <translation>File to save</translation>
    </message>
    <message>
        <source>確  定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>未輸入檔案名稱!!</source>
        <translation>No file name was entered!</translation>
    </message>
    <message>
        <source>「%1」是本程式的資料檔, 不能存成命盤。
請另取一個名稱。</source>
        <translation>&quot;%1&quot; is a data file of this program and cannot be saved as a chart.
Please choose another name.</translation>
    </message>
    <message>
        <source>檔案「%1」不是命盤檔, 不能以命盤取代它。
請另取一個名稱。</source>
        <translation>The file &quot;%1&quot; is not a chart file and cannot be replaced by a chart.
Please choose another name.</translation>
    </message>
    <message>
        <source>，裡面是「%1」的命盤</source>
        <translation>, holding the chart of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>檔案「%1」已經存在%2。
要以「%3」的命盤取代它嗎?</source>
        <translation>The file &quot;%1&quot; already exists%2.
Replace it with the chart of &quot;%3&quot;?</translation>
    </message>
    <message>
        <source>儲存命盤</source>
        <translation>Save Chart</translation>
    </message>
</context>
<context>
    <name>xh::Form2</name>
    <message>
        <source>大運法</source>
        <translation>Progressed Lunation Periods</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>交角</source>
        <translation>Aspects</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>大運法 %1</source>
        <translation>Progressed Lunation Periods %1</translation>
    </message>
</context>
<context>
    <name>xh::Form3</name>
    <message>
        <source>開啟檔案</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>目錄:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>磁碟機</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>您所選擇的檔案</source>
        <translation>Selected file</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>確  定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>未選擇檔案名稱!!</source>
        <translation>No file was chosen!</translation>
    </message>
    <message>
        <source>第二張命盤「%1」:
</source>
        <translation>Second chart &quot;%1&quot;:
</translation>
    </message>
    <message>
        <source>檔案「%1」的出生時間不是數字。</source>
        <translation>The birth time in the file &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>合盤</source>
        <translation>Synastry</translation>
    </message>
</context>
<context>
    <name>xh::Form4</name>
    <message>
        <source>請 輸 入 命 盤 資 料</source>
        <translation>Enter the Birth Data</translation>
    </message>
    <message>
        <source>姓   名  :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>出生地   : </source>
        <translation>Place of birth:</translation>
    </message>
    <message>
        <source>出生年(2001):</source>
        <translation>Year (2001):</translation>
    </message>
    <message>
        <source>出生月份 :</source>
        <translation>Month:</translation>
    </message>
    <message>
        <source>出生日期 :</source>
        <translation>Day:</translation>
    </message>
    <message>
        <source>時間(24小時單位)</source>
        <translation>Time (24-hour)</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>  時區  :</source>
        <translation>Time zone:</translation>
    </message>
    <message>
        <source>  經度  :</source>
        <translation>Longitude:</translation>
    </message>
    <message>
        <source>  緯度  :</source>
        <translation>Latitude:</translation>
    </message>
    <message>
        <source>確  認</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>xh::Form5</name>
    <message>
        <source>行運星</source>
        <translation>Moving body</translation>
    </message>
    <message>
        <source>行運位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>交角</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>本命點</source>
        <translation>Natal point</translation>
    </message>
    <message>
        <source>本命位置</source>
        <translation>Natal position</translation>
    </message>
    <message>
        <source>誤差</source>
        <translation>Orb</translation>
    </message>
    <message>
        <source>吉凶</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>解釋</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>Close</translation>
    </message>
    <message>
        <source> 交 角</source>
        <translation>Aspects</translation>
    </message>
</context>
<context>
    <name>xh::Form6</name>
    <message>
        <source>返照圖</source>
        <translation>Return Chart</translation>
    </message>
    <message>
        <source>太陽返照</source>
        <translation>Solar return</translation>
    </message>
    <message>
        <source>太陰返照</source>
        <translation>Lunar return</translation>
    </message>
    <message>
        <source>消歲差</source>
        <translation>Correct for precession</translation>
    </message>
    <message>
        <source>輸入 年(2001)</source>
        <translation>Year (2001)</translation>
    </message>
    <message>
        <source>輸入 月(12)</source>
        <translation>Month (12)</translation>
    </message>
    <message>
        <source>輸入 日期(31)</source>
        <translation>Day (31)</translation>
    </message>
    <message>
        <source>經度(121.31)</source>
        <translation>Longitude (121.31)</translation>
    </message>
    <message>
        <source>緯度(25.03)</source>
        <translation>Latitude (25.03)</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source> %1/%2/%3 經度 %4 緯度 %5</source>
        <translation> %1/%2/%3 longitude %4 latitude %5</translation>
    </message>
    <message>
        <source> 消歲差</source>
        <translation> precession corrected</translation>
    </message>
</context>
<context>
    <name>xh::Form7</name>
    <message>
        <source>朔望表</source>
        <translation>Lunation Table</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>繪圖</source>
        <translation>Draw Chart</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>朔望圖 %1</source>
        <translation>Lunation Chart %1</translation>
    </message>
</context>
<context>
    <name>xh::Form9</name>
    <message>
        <source>數律圖</source>
        <translation>Harmonic Chart</translation>
    </message>
    <message>
        <source>請輸入數率圖號碼</source>
        <translation>Enter the harmonic number</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>數律圖 %1</source>
        <translation>Harmonic Chart %1</translation>
    </message>
</context>
<context>
    <name>xh::Language</name>
    <message>
        <source>語言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>無法載入 %1 的翻譯。</source>
        <translation>The translation %1 could not be loaded.</translation>
    </message>
</context>
<context>
    <name>xh::Messages</name>
    <message>
        <source>錯誤訊息!!</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>xh::PrintForm</name>
    <message>
        <source>無法在印表機「%1」列印。</source>
        <translation>Could not print on the printer &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>這部電腦沒有設定印表機, 無法列印。
要把同樣的內容存成 PDF 檔嗎?</source>
        <translation>This computer has no printer set up, so nothing can be printed.
Save the same pages as a PDF file instead?</translation>
    </message>
    <message>
        <source>存成 PDF 檔</source>
        <translation>Save as PDF File</translation>
    </message>
    <message>
        <source>命盤.pdf</source>
        <translation>chart.pdf</translation>
    </message>
    <message>
        <source>PDF 檔 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>無法寫入檔案「%1」。%2</source>
        <translation>Could not write the file &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>xh::Terms</name>
    <message>
        <source>地誌制 (本程式)</source>
        <translation>Topocentric (the program&apos;s own)</translation>
    </message>
    <message>
        <source>普拉西度制</source>
        <translation>Placidus</translation>
    </message>
    <message>
        <source>科赫制</source>
        <translation>Koch</translation>
    </message>
    <message>
        <source>芮氏制</source>
        <translation>Regiomontanus</translation>
    </message>
    <message>
        <source>坎氏制</source>
        <translation>Campanus</translation>
    </message>
    <message>
        <source>波菲利制</source>
        <translation>Porphyry</translation>
    </message>
    <message>
        <source>等宮制</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>整宮制</source>
        <translation>Whole Sign</translation>
    </message>
    <message>
        <source>阿卡比特制</source>
        <translation>Alcabitius</translation>
    </message>
    <message>
        <source>地誌制 (瑞士星曆)</source>
        <translation>Topocentric (the library&apos;s)</translation>
    </message>
    <message>
        <source>凱龍星</source>
        <translation>Chiron</translation>
    </message>
    <message>
        <source>莉莉絲</source>
        <translation>Lilith (mean Black Moon)</translation>
    </message>
    <message>
        <source>真北交</source>
        <translation>True Node</translation>
    </message>
    <message>
        <source>福點</source>
        <translation>Part of Fortune</translation>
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
        <translation> with the Moon</translation>
    </message>
    <message>
        <source>流年時間表</source>
        <translation>Transit Timeline</translation>
    </message>
</context>
</TS>
