// The translation unit that builds a precompiled header set.
