//# allFunctionsCalledOnLoad
// (First in the script: the browser compiles all of it while loading it, off the page's thread.)
