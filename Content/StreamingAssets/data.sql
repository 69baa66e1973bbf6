-- The local database of the game's earlier version, shipped empty as
-- "data.sqlite": the player and one row per visit of a map level. The
-- one-time restore reads a filled copy of it from the persistent data folder.
CREATE TABLE BrenvikUser(
    ObjectID TEXT,
    FacebookID TEXT,
    MaxOpenNoneFinishedLevel INTEGER
);
CREATE TABLE MapPersistentLevel(
    Level INTEGER,
    Score INTEGER,
    Visited INTEGER,
    MapPlayer TEXT
);
