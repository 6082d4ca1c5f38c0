// Placeholder so a module without sources yet still makes a library.
