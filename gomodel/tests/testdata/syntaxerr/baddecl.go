package syntaxerr

123
