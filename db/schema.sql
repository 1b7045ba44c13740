-- The agency's database. Dates are ISO text (yyyy-mm-dd, or yyyy-mm-dd hh:mm:ss
-- where a moment is kept) so that text order is date order; yes/no is 0/1.
PRAGMA application_id = 1145129545;
PRAGMA user_version = 1;

CREATE TABLE right_user (
  cuser_name     TEXT,
  cuser_password TEXT
);

CREATE TABLE data_dict (
  cfield_name  TEXT,
  cfield_value TEXT,
  cmemo        TEXT
);

CREATE TABLE house_data (
  ihouse_id    INTEGER PRIMARY KEY AUTOINCREMENT,
  ddesign_date DATE,
  coperator    TEXT,
  bsucces      BOOLEAN,
  chouse_addr  TEXT,
  cend_year    TEXT,
  cuse         TEXT,
  chouse_mode  TEXT,
  farea        REAL,
  cstruct      TEXT,
  cfloor       TEXT,
  ctop_floor   TEXT,
  cheight      TEXT,
  cexpose      TEXT,
  cfitment_deg TEXT,
  cequip       TEXT,
  cstair       TEXT,
  chouse_no    TEXT,
  cround       TEXT,
  bhas_key     BOOLEAN,
  frent_month  REAL,
  fprice_m     REAL,
  ftot_price   REAL,
  bhas_right   BOOLEAN,
  cowner       TEXT,
  csex         TEXT,
  cowner_tel   TEXT,
  cowner_addr  TEXT,
  csee_house   TEXT,
  cmemo        TEXT,
  crentsell    TEXT
);

CREATE TABLE will_client (
  iclient_id      INTEGER PRIMARY KEY AUTOINCREMENT,
  ddesign_date    DATE,
  coperator       VARCHAR(12)  CHECK (length(coperator) <= 12),
  bsucces         BOOLEAN,
  crentbuy        VARCHAR(8)   CHECK (length(crentbuy) <= 8),
  cclient_name    VARCHAR(12)  CHECK (length(cclient_name) <= 12),
  csex            VARCHAR(8)   CHECK (length(csex) <= 8),
  ctel            VARCHAR(128) CHECK (length(ctel) <= 128),
  csee_house      VARCHAR(128) CHECK (length(csee_house) <= 128),
  caddr           VARCHAR(128) CHECK (length(caddr) <= 128),
  cnation         VARCHAR(24)  CHECK (length(cnation) <= 24),
  chouse_addr     VARCHAR(128) CHECK (length(chouse_addr) <= 128),
  chouse_end_year VARCHAR(36)  CHECK (length(chouse_end_year) <= 36),
  cfloor          VARCHAR(24)  CHECK (length(cfloor) <= 24),
  chouse_mode     VARCHAR(24)  CHECK (length(chouse_mode) <= 24),
  carea           VARCHAR(24)  CHECK (length(carea) <= 24),
  cexpose         VARCHAR(24)  CHECK (length(cexpose) <= 24),
  cfitment_deg    VARCHAR(24)  CHECK (length(cfitment_deg) <= 24),
  cequip          VARCHAR(244) CHECK (length(cequip) <= 244),
  crent_month     VARCHAR(64)  CHECK (length(crent_month) <= 64),
  cprice_m        VARCHAR(64)  CHECK (length(cprice_m) <= 64),
  ctot_price      VARCHAR(64)  CHECK (length(ctot_price) <= 64),
  cmemo           VARCHAR(224) CHECK (length(cmemo) <= 224)
);

CREATE TABLE see_house (
  isee_house_id INTEGER PRIMARY KEY AUTOINCREMENT,
  dsee_date     DATETIME,
  coperator     TEXT,
  ihouse_id     INTEGER,
  iclient_id    INTEGER,
  cresult       TEXT,
  cmemo         TEXT,
  crentbuy      TEXT
);

CREATE TABLE rent_house (
  irent_id        INTEGER PRIMARY KEY AUTOINCREMENT,
  crent_no        TEXT,
  ddesign_date    DATE,
  cstat           TEXT,
  drent_from      DATE,
  drent_end       DATE,
  ihouse_id       INTEGER,
  iclient_id      INTEGER,
  coperator       TEXT,
  irent_month     INTEGER,
  iagent_money    INTEGER,
  ioperator_money INTEGER,
  cmemo           TEXT
);

CREATE TABLE sell_house (
  isell_house      INTEGER PRIMARY KEY AUTOINCREMENT,
  cbar_no          TEXT,
  ddesign_bar_date DATE,
  coperator        TEXT,
  isell_price      INTEGER,
  ftot_price       REAL,
  iagent_money     INTEGER,
  ioperator_money  INTEGER,
  ihouse_id        INTEGER,
  iclient_id       INTEGER,
  cmemo            TEXT
);

CREATE TABLE note_book (
  ievent_id INTEGER PRIMARY KEY AUTOINCREMENT,
  cabstrcat VARCHAR(64)  CHECK (length(cabstrcat) <= 64),
  ddate     DATETIME,
  bis       BOOLEAN,
  cdetail   VARCHAR(244) CHECK (length(cdetail) <= 244)
);

CREATE TABLE note_day (
  ievent INTEGER,
  irent  INTEGER
);

CREATE INDEX house_data_kind ON house_data (crentsell, bsucces);
CREATE INDEX will_client_kind ON will_client (crentbuy, bsucces);
CREATE INDEX data_dict_list ON data_dict (cfield_name);

INSERT INTO note_day (ievent, irent) VALUES (3, 7);

INSERT INTO data_dict (cfield_name, cfield_value) VALUES
  ('业务员', '张明'), ('业务员', '李华'), ('业务员', '王芳'),
  ('房屋座落', '城东新区'), ('房屋座落', '城西花园'), ('房屋座落', '市中心'), ('房屋座落', '江滨路'),
  ('竣工年限', '2000年以前'), ('竣工年限', '2000-2010年'), ('竣工年限', '2010年以后'),
  ('房屋用途', '住宅'), ('房屋用途', '商铺'), ('房屋用途', '写字楼'), ('房屋用途', '厂房'),
  ('户型', '一室一厅'), ('户型', '两室一厅'), ('户型', '三室一厅'), ('户型', '三室两厅'),
  ('房屋结构', '砖混'), ('房屋结构', '框架'), ('房屋结构', '钢混'),
  ('楼层', '底层'), ('楼层', '中层'), ('楼层', '高层'), ('楼层', '顶层'),
  ('朝向', '南北'), ('朝向', '东西'), ('朝向', '朝南'), ('朝向', '朝北'),
  ('装修程度', '毛坯'), ('装修程度', '简装'), ('装修程度', '中装'), ('装修程度', '精装');
