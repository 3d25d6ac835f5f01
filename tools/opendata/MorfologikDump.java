// Writes every form of the morfologik Polish dictionary as one line
// "form<TAB>lemma<TAB>tags" on standard output, in UTF-8.
//
//   java -cp morfologik-stemming.jar:morfologik-fsa.jar:morfologik-polish.jar:. MorfologikDump
//
// Used by tools/opendata/convert.py when the open dictionaries are rebuilt.

import java.io.BufferedWriter;
import java.io.OutputStreamWriter;
import java.nio.charset.StandardCharsets;
import java.util.Iterator;

import morfologik.stemming.Dictionary;
import morfologik.stemming.DictionaryIterator;
import morfologik.stemming.WordData;

public final class MorfologikDump {
    public static void main(String[] args) throws Exception {
        Dictionary dictionary = Dictionary.getForLanguage("pl");
        Iterator<WordData> it = new DictionaryIterator(
                dictionary, StandardCharsets.UTF_8.newDecoder(), true);
        try (BufferedWriter out = new BufferedWriter(
                new OutputStreamWriter(System.out, StandardCharsets.UTF_8), 1 << 16)) {
            while (it.hasNext()) {
                WordData w = it.next();
                out.write(w.getWord().toString());
                out.write('\t');
                CharSequence stem = w.getStem();
                out.write(stem == null ? "" : stem.toString());
                out.write('\t');
                CharSequence tag = w.getTag();
                out.write(tag == null ? "" : tag.toString());
                out.write('\n');
            }
        }
    }
}
