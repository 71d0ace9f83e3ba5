-- The template race file "running.dbxx": every table and row that Save Race updates.
-- Row numbers are INTEGER so that "WHERE idx=5" finds row 5 and reads back as "5"; the data
-- columns are TEXT so that a bib typed as "007" stays "007".
BEGIN;

CREATE TABLE runners (
  idx INTEGER PRIMARY KEY,
  col_1 TEXT DEFAULT '', col_2 TEXT DEFAULT '', col_3 TEXT DEFAULT '',
  col_4 TEXT DEFAULT '', col_5 TEXT DEFAULT '', col_6 TEXT DEFAULT '',
  col_7 TEXT DEFAULT '', col_8 TEXT DEFAULT '', col_9 TEXT DEFAULT '',
  col_10 TEXT DEFAULT ''
);
WITH RECURSIVE entry(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM entry WHERE n < 509)
INSERT INTO runners (idx) SELECT n FROM entry;

-- The header and footer put around every results page.
CREATE TABLE html (
  idx INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  value TEXT DEFAULT ''
);
INSERT INTO html (idx, name, value) VALUES
  (1, 'header',
   '<html>' || char(13, 10) || '<head>' || char(13, 10) || '<meta charset="utf-8">' || char(13, 10) ||
   '<title>Kestrava Race Results</title>' || char(13, 10) ||
   '<style type="text/css">' || char(13, 10) ||
   'body { font-family: Arial; font-size:10pt; }' || char(13, 10) ||
   'td { font-size: 10pt; }' || char(13, 10) || '</style>' || char(13, 10) ||
   '</head>' || char(13, 10) || char(13, 10) || '<body>' || char(13, 10) || char(13, 10)),
  (2, 'footer', '</body>' || char(13, 10) || '</html>' || char(13, 10));

-- 16 male divisions (idx 1-10, 21-25, 31) and 16 female ones (idx 11-20, 26-30, 32).
CREATE TABLE divisions (
  idx INTEGER PRIMARY KEY,
  sex TEXT,
  begin_age TEXT DEFAULT '',
  end_age TEXT DEFAULT '',
  label TEXT DEFAULT ''
);
WITH RECURSIVE division(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM division WHERE n < 32)
INSERT INTO divisions (idx, sex)
  SELECT n, CASE WHEN n <= 10 OR n BETWEEN 21 AND 25 OR n = 31 THEN 'M' ELSE 'F' END FROM division;

-- 1 = 5K, 2 = 10K, 3 = 15K (combined).
CREATE TABLE raceinfo (
  idx INTEGER PRIMARY KEY,
  do_race TEXT DEFAULT 'Y',
  special_col TEXT DEFAULT '',
  race_title TEXT DEFAULT ''
);
INSERT INTO raceinfo (idx) VALUES (1), (2), (3);

COMMIT;
