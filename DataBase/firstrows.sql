-- The rows a new shop database starts with. The two logins (the manager "admin" and the guest
-- account "Guest") are added by qlsw-laydb itself, because their passwords are stored hashed.
-- Every date column gets the moment the database is laid, in local time.

-- The manager's profile; the login "admin" with the role 经理 goes with it.
INSERT INTO 员工表 (员工帐号, 姓名, 性别, 地址, 手机, 电子邮件, 电话, 人生格言, 创建日期)
VALUES ('admin', '经理', '男', '未知', '无', '无', '无', '无',
        strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'));

-- The guest account's member row: guests log in as "Guest", and walk-in sales carry this card.
INSERT INTO 会员表 (会员卡号, 会员等级, 姓名, 性别, 地址, 单位, 电子邮件, 电话, 人生格言, 注册日期)
VALUES ('Guest', '☆☆☆☆☆', 'Guest', '男', '未知', '未知', '无', '无', '无',
        strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'));

-- The member policy: a member reaches a level once the amounts paid add up to 会员标准 元,
-- and pays 打折 times the list price from then on.
INSERT INTO 会员政策 (会员级别, 会员标准, 打折, 赠送礼品, 备注) VALUES
    ('★☆☆☆☆', 100,  0.95, '精美书签一套',   '累计购书满100元即成为一星会员，购书享九五折。'),
    ('★★☆☆☆', 300,  0.9,  '帆布书袋一个',   '累计购书满300元即升为二星会员，购书享九折。'),
    ('★★★☆☆', 500,  0.85, '精装笔记本一本', '累计购书满500元即升为三星会员，购书享八五折。'),
    ('★★★★☆', 800,  0.8,  '年度台历一本',   '累计购书满800元即升为四星会员，购书享八折。'),
    ('★★★★★', 1000, 0.75, '签名版图书一册', '累计购书满1000元即升为五星会员，购书享七五折，并优先参加新书签售活动。');

-- The shop's profile, edited by the manager afterwards.
INSERT INTO 书店简介 (书店名称, 书店简介, 电话, 手机, 电子邮件, 联系人, 地址, 网址, 备注)
VALUES ('青岚书屋',
        '青岚书屋是一家面向社区读者的综合性书店，经营文学、历史、社科、少儿、教辅、计算机与生活类图书，'
        || '常备图书数千种，新书每周上架。' || char(10)
        || '书店设有安静的阅读区，欢迎读者随时前来翻阅选购；注册会员累计购书可逐级升级，享受相应折扣并获赠礼品。' || char(10)
        || '缺货图书可以登记预订，到货后及时通知。对我们的服务有任何意见或建议，欢迎通过“客户反馈”告诉我们。',
        '010-12345678',
        '无',
        'service@example.com',
        '店长',
        '青岚路1号',
        'http://www.example.com',
        '营业时间：每天9:00至21:00，节假日照常营业。');
